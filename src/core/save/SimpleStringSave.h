#pragma once
// A save record holding one string value.

#include "core/save/ISaveObject.h"

#include "core/save/SaveFields.h"

#include <cstdint>
#include <string>
#include <utility>

namespace curbside {

class SimpleStringSave : public ISaveObject {
public:
    std::string value{};

    const std::string& Value() const { return value; }
    void SetValue(std::string v) { value = std::move(v); }
    void Flush() override;

    CURBSIDE_SAVE_FIELDS(SimpleStringSave, value)
};

}  // namespace curbside
