#pragma once
// The authored settings table: one SettingInfo per key (indexed by the key's number) and one
// array of settings per value type.

#include "core/save/GenericSetting.h"
#include "core/save/SettingInfo.h"

#include <vector>

namespace curbside {

struct SettingsContainer {
    bool needsUpdate = false;  // authoring aid: the table no longer matches the keys
    std::vector<SettingInfo> settingInfos;
    std::vector<BoolSetting> boolSettings;
    std::vector<FloatSetting> floatSettings;
    std::vector<IntSetting> intSettings;
    std::vector<LongSetting> longSettings;
    std::vector<StringSetting> stringSettings;
    std::vector<DateTimeSetting> dateTimeSettings;
    std::vector<DoubleSetting> doubleSettings;
};

}  // namespace curbside
