#pragma once
// A save record holding one int32_t value.

#include "core/save/ISaveObject.h"

#include "core/save/SaveFields.h"

#include <cstdint>
#include <string>

namespace curbside {

class SimpleIntSave : public ISaveObject {
public:
    std::int32_t value{};

    std::int32_t Value() const { return value; }
    void SetValue(std::int32_t v) { value = v; }
    void Flush() override;

    CURBSIDE_SAVE_FIELDS(SimpleIntSave, value)
};

}  // namespace curbside
