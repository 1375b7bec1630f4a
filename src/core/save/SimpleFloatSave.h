#pragma once
// A save record holding one float value.

#include "core/save/ISaveObject.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace curbside {

class SimpleFloatSave : public ISaveObject {
public:
    float value{};

    float Value() const { return value; }
    void SetValue(float v) { value = v; }
    void Flush() override;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SimpleFloatSave, value)
};

}  // namespace curbside
