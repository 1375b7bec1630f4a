#pragma once
// Device settings (vibration, volume) kept in the engine's preferences under "settings_" and
// the key's name, written as soon as they change. Each key has one value type; an access with
// another type is refused with "Incorrect settings type" and changes nothing.

#include "core/save/SettingInfo.h"
#include "core/save/SettingsContainer.h"
#include "engine/Clock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace curbside {

class PrefsSettings {
public:
    using Key = SettingsKey;
    using FieldType = SettingsFieldType;

    static constexpr const char* PREFS_PREFIX = "settings_";
    static constexpr const char* INCORRECT_TYPE_ERROR_MESSAGE = "Incorrect settings type";
    static constexpr int KEY_COUNT = 2;

    SettingsContainer settings;

    // The game's table: Vibration a bool (on), Volume a float (1).
    static std::shared_ptr<PrefsSettings> CreateDefault();

    // Registers the instance, then Load. A table that does not cover every key is refused.
    static void Initialise(std::shared_ptr<PrefsSettings> prefsSettings);
    static PrefsSettings* Instance();
    static void Load();
    static void Save();

    static bool GetBool(Key key);
    static float GetFloat(Key key);
    static std::int32_t GetInt(Key key);
    static std::int64_t GetLong(Key key);
    static std::string GetString(Key key);
    static double GetDouble(Key key);
    // The stored text read as "yyyy-MM-dd HH:mm:ss"; the minimum date when it does not read.
    static engine::DateTime GetDateTime(Key key);

    static void SetBool(Key key, bool value);
    static void SetFloat(Key key, float value);
    static void SetInt(Key key, std::int32_t value);
    static void SetLong(Key key, std::int64_t value);
    static void SetString(Key key, const std::string& value);
    static void SetDouble(Key key, double value);
    static void SetDateTime(Key key, const std::string& text);
    static void SetDateTime(Key key, const engine::DateTime& dateTime);

    static bool HasKey(Key key);
    static void RemoveKey(Key key);
    static const SettingInfo* GetSettingInfo(Key key);

    static const char* KeyName(Key key);
    static std::string PrefsKey(Key key);  // "settings_" + the key's name
    static void ResetStatics();

private:
    template <typename Setting>
    static Setting* Find(Key key, FieldType type, std::vector<Setting> SettingsContainer::*table);
    void LoadKey(const SettingInfo& info);
    void SaveKey(const SettingInfo& info);
    bool Valid(std::string& error) const;
    bool InRange(const SettingInfo& info) const;
};

}  // namespace curbside
