#pragma once
// Where a settings key lives: its value type and its position in the array of that type.

#include <cstdint>

namespace curbside {

enum class SettingsKey : std::int32_t { Vibration = 0, Volume = 1 };
enum class SettingsFieldType : std::int32_t {
    Bool = 0,
    Float = 1,
    Int = 2,
    Long = 3,
    String = 4,
    DateTime = 5,
    Double = 6
};

struct SettingInfo {
    SettingsKey key = SettingsKey::Vibration;
    SettingsFieldType fieldType = SettingsFieldType::Bool;
    int index = 0;
};

}  // namespace curbside
