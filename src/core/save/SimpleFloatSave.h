#pragma once
// A save record holding one float value.

#include "core/save/ISaveObject.h"

#include "core/save/SaveFields.h"

#include <cstdint>
#include <string>

namespace curbside {

class SimpleFloatSave : public ISaveObject {
public:
    float value{};

    float Value() const { return value; }
    void SetValue(float v) { value = v; }
    void Flush() override;

    CURBSIDE_SAVE_FIELDS(SimpleFloatSave, value)
};

}  // namespace curbside
