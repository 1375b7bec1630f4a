#pragma once
// A save record holding one int64_t value.

#include "core/save/ISaveObject.h"

#include "core/save/SaveFields.h"

#include <cstdint>
#include <string>

namespace curbside {

class SimpleLongSave : public ISaveObject {
public:
    std::int64_t value{};

    std::int64_t Value() const { return value; }
    void SetValue(std::int64_t v) { value = v; }
    void Flush() override;

    CURBSIDE_SAVE_FIELDS(SimpleLongSave, value)
};

}  // namespace curbside
