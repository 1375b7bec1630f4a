#pragma once
// A save record holding one bool value.

#include "core/save/ISaveObject.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace curbside {

class SimpleBoolSave : public ISaveObject {
public:
    bool value{};

    bool Value() const { return value; }
    void SetValue(bool v) { value = v; }
    void Flush() override;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SimpleBoolSave, value)
};

}  // namespace curbside
