#pragma once
// A save record holding one bool value.

#include "core/save/ISaveObject.h"

#include "core/save/SaveFields.h"

#include <cstdint>
#include <string>

namespace curbside {

class SimpleBoolSave : public ISaveObject {
public:
    bool value{};

    bool Value() const { return value; }
    void SetValue(bool v) { value = v; }
    void Flush() override;

    CURBSIDE_SAVE_FIELDS(SimpleBoolSave, value)
};

}  // namespace curbside
