/*
 * Keeps one registered table of settings in memory and mirrors it to the engine's preferences.
 * Initialise must come first: it checks the table, registers it and loads the stored values over
 * it. Typed getters and setters then go through Find, which turns a key into its info and the info
 * into a slot of the vector for that type. Getters answer from memory alone, while setters change
 * the slot and the preferences together. Load and Save walk the whole table, and Save reuses the
 * setters, so each type's stored form is written in one place.
 */
#include "core/save/PrefsSettings.h"

#include "engine/Log.h"
#include "engine/ParseNumber.h"
#include "engine/Prefs.h"
#include "engine/Statics.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdio>

namespace curbside {

namespace {

// Built on the first call, so it does not depend on the order in which files set up their statics.
// The reference lets Initialise and ResetStatics replace the pointer itself.
std::shared_ptr<PrefsSettings>& Registered() {
    static std::shared_ptr<PrefsSettings> instance;
    return instance;
}

void LogWrongType(PrefsSettings::Key key) {
    engine::Log::Error("[Prefs Settings]: {0} ({1})", PrefsSettings::INCORRECT_TYPE_ERROR_MESSAGE,
                       PrefsSettings::KeyName(key));
}

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    // The engine:: qualifier is needed: without it the call would find this template again and
    // recurse. Empty text is refused before the engine's parser sees it.
    return !text.empty() && engine::ParseNumber(text, out);
}

bool ParseBool(const std::string& text, bool& out) {
    std::string lower;
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "false") {
        out = lower == "true";
        return true;
    }
    // Text such as "1" or "yes" ends here, with out left as it was.
    return false;
}

// Reads "yyyy-MM-dd HH:mm:ss", the form the date-time setter writes on every device.
bool ParseDateTime(const std::string& text, engine::DateTime& out) {
    int y, mo, d, h, mi, s;
    char tail;
    // Exactly 6 means that all the numbers were read and nothing follows them. In "2024-01-05
    // 07:03:09x" the x fills tail, the count becomes 7 and the text is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
    // The widths in the format limit digits, not values, and %2d also takes a sign, so "-5"
    // reaches this check as an hour. Day 31 passes for every month here and is settled after the
    // conversion.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
        s < 0)
        return false;
    out = engine::DateTime::FromCivil(y, mo, d, h, mi, s);
    return out.Day() == d;  // 31 February does not exist
}

template <typename Setting>
const Setting* At(const std::vector<Setting>& settings, int index) {
    // With one element, index 0 gives its address, while 1 and -1 give null. The pointer aims into
    // the vector, so it must not be kept across a change of the vector's size.
    return index >= 0 && static_cast<std::size_t>(index) < settings.size() ? &settings[static_cast<std::size_t>(index)]
                                                                           : nullptr;
}

template <typename Setting>
Setting* At(std::vector<Setting>& settings, int index) {
    // Casting const away is allowed because the vector came in as non-const; the bounds check
    // stays in one overload.
    return const_cast<Setting*>(At(static_cast<const std::vector<Setting>&>(settings), index));
}

// The engine's preferences answer a default for a key stored as another type: asking with two
// defaults tells a stored value from a missing one.
bool StoredInt(const std::string& key, std::int32_t& out) {
    // A stored 7 answers 7 to both questions and passes. A key holding another type answers 0 and
    // then 1, so it fails, though out has already been set to 0.
    out = engine::Prefs::GetInt(key, 0);
    return engine::Prefs::HasKey(key) && out == engine::Prefs::GetInt(key, 1);
}

bool StoredFloat(const std::string& key, float& out) {
    out = engine::Prefs::GetFloat(key, 0.0f);
    return engine::Prefs::HasKey(key) && out == engine::Prefs::GetFloat(key, 1.0f);
}

bool StoredText(const std::string& key, std::string& out) {
    out = engine::Prefs::GetString(key, "\x01");
    return engine::Prefs::HasKey(key) && out == engine::Prefs::GetString(key, "\x02");
}

// A missing key takes the default silently, an unreadable one takes it with a warning. Neither
// case writes to the preferences.
template <typename Setting, typename Reader>
void LoadSetting(Setting* setting, const std::string& key, Reader read) {
    if (!setting) return;
    if (!engine::Prefs::HasKey(key)) {
        setting->value = setting->defaultValue;
        return;
    }
    if (!read(key, setting->value)) {
        engine::Log::Warning("[Prefs Settings]: The stored {0} does not read; the default is used", key);
        // A failed reader may already have overwritten value, so the default has to be put back
        // here.
        setting->value = setting->defaultValue;
    }
}

bool ReadBool(const std::string& key, bool& out) {
    std::string text;
    return StoredText(key, text) && ParseBool(text, out);
}

template <typename T>
bool ReadNumberText(const std::string& key, T& out) {
    std::string text;
    return StoredText(key, text) && ParseNumber(text, out);
}

}  // namespace

ENGINE_REGISTER_STATICS(PrefsSettings);

// These names are part of the stored keys. Renaming one makes values already saved on a device
// unreachable under the new name.
const char* PrefsSettings::KeyName(Key key) {
    switch (key) {
        case Key::Vibration:
            return "Vibration";
        case Key::Volume:
            return "Volume";
    }
    return "Unknown";
}

std::string PrefsSettings::PrefsKey(Key key) {
    return std::string(PREFS_PREFIX) + KeyName(key);
}

std::shared_ptr<PrefsSettings> PrefsSettings::CreateDefault() {
    auto prefs = std::make_shared<PrefsSettings>();
    // Infos must stand in key order. Both indexes are 0 because each type has its own vector, so
    // the bool and the float are each first in theirs.
    prefs->settings.settingInfos = {{Key::Vibration, FieldType::Bool, 0}, {Key::Volume, FieldType::Float, 0}};
    prefs->settings.boolSettings.push_back({{true, true}});
    prefs->settings.floatSettings.push_back({{1.0f, 1.0f}});
    return prefs;
}

// Guards two assumptions made elsewhere: GetSettingInfo uses the key's number as a position, and
// SaveKey dereferences slots without a null check. A table with its two infos swapped fails at k =
// 0. The error text is set only on failure.
bool PrefsSettings::Valid(std::string& error) const {
    if (settings.settingInfos.size() != static_cast<std::size_t>(KEY_COUNT)) {
        error = fmt::format("{0} setting infos for {1} keys", settings.settingInfos.size(), KEY_COUNT);
        return false;
    }
    for (int k = 0; k < KEY_COUNT; ++k) {
        const SettingInfo& info = settings.settingInfos[static_cast<std::size_t>(k)];
        if (static_cast<int>(info.key) != k || !InRange(info)) {
            error = fmt::format("the setting info of {0} does not match its table", KeyName(static_cast<Key>(k)));
            return false;
        }
    }
    return true;
}

// The index is checked against the vector of the info's own type, so index 0 is refused when that
// vector is empty, even if others are filled.
bool PrefsSettings::InRange(const SettingInfo& info) const {
    const auto& t = settings;
    switch (info.fieldType) {
        case FieldType::Bool:
            return At(t.boolSettings, info.index) != nullptr;
        case FieldType::Float:
            return At(t.floatSettings, info.index) != nullptr;
        case FieldType::Int:
            return At(t.intSettings, info.index) != nullptr;
        case FieldType::Long:
            return At(t.longSettings, info.index) != nullptr;
        case FieldType::String:
            return At(t.stringSettings, info.index) != nullptr;
        case FieldType::DateTime:
            return At(t.dateTimeSettings, info.index) != nullptr;
        case FieldType::Double:
            return At(t.doubleSettings, info.index) != nullptr;
    }
    return false;
}

void PrefsSettings::Initialise(std::shared_ptr<PrefsSettings> prefsSettings) {
    std::string error;
    if (!prefsSettings || !prefsSettings->Valid(error)) {
        engine::Log::Error("[Prefs Settings]: The settings table is refused: {0}",
                           prefsSettings ? error : "none given");
        // A refused table leaves an earlier instance registered, with its values unchanged.
        return;
    }
    // Registration has to precede Load, which finds its table through Instance.
    Registered() = std::move(prefsSettings);
    Load();
}

// Null before Initialise and after ResetStatics. The raw pointer does not keep the table alive, so
// it should not be held across either call.
PrefsSettings* PrefsSettings::Instance() {
    return Registered().get();
}

void PrefsSettings::ResetStatics() {
    Registered().reset();
}

const SettingInfo* PrefsSettings::GetSettingInfo(Key key) {
    auto* p = Instance();
    const auto k = static_cast<std::size_t>(key);
    // Direct indexing is right only because Valid has checked that info k describes key k.
    return p && k < p->settings.settingInfos.size() ? &p->settings.settingInfos[k] : nullptr;
}

// The member pointer picks the vector and fixes Setting at compile time, while the type argument
// is compared with the info at run time; callers must pass a matching pair. Null means that the
// reason was logged, or that the index no longer fits its vector.
template <typename Setting>
Setting* PrefsSettings::Find(Key key, FieldType type, std::vector<Setting> SettingsContainer::*table) {
    const SettingInfo* info = GetSettingInfo(key);
    if (!info) {
        engine::Log::Error("[Prefs Settings]: Settings are not initialised ({0})", KeyName(key));
        return nullptr;
    }
    if (info->fieldType != type) {
        LogWrongType(key);
        return nullptr;
    }
    return At(Instance()->settings.*table, info->index);
}

void PrefsSettings::Load() {
    auto* p = Instance();
    if (!p) return;
    for (const SettingInfo& info : p->settings.settingInfos) p->LoadKey(info);
}

// Writes every setting, including those still at their default, so afterwards HasKey is true for
// each key in the table.
void PrefsSettings::Save() {
    auto* p = Instance();
    if (!p) return;
    for (const SettingInfo& info : p->settings.settingInfos) p->SaveKey(info);
}

// Each reader must match the form its setter writes: bool, long and double are stored as text, int
// and float as native values. A date stays text here and is parsed only by GetDateTime.
void PrefsSettings::LoadKey(const SettingInfo& info) {
    const std::string key = PrefsKey(info.key);
    auto& t = settings;
    switch (info.fieldType) {
        case FieldType::Bool:
            return LoadSetting(At(t.boolSettings, info.index), key, ReadBool);
        case FieldType::Float:
            return LoadSetting(At(t.floatSettings, info.index), key, StoredFloat);
        case FieldType::Int:
            return LoadSetting(At(t.intSettings, info.index), key, StoredInt);
        case FieldType::Long:
            return LoadSetting(At(t.longSettings, info.index), key, ReadNumberText<std::int64_t>);
        case FieldType::String:
            return LoadSetting(At(t.stringSettings, info.index), key, StoredText);
        case FieldType::DateTime:
            return LoadSetting(At(t.dateTimeSettings, info.index), key, StoredText);
        case FieldType::Double:
            return LoadSetting(At(t.doubleSettings, info.index), key, ReadNumberText<double>);
    }
}

// The setters look the slot up again through Instance, which is this same object when called from
// Save. The dereferences rely on the table still being as Valid accepted it.
void PrefsSettings::SaveKey(const SettingInfo& info) {
    const auto& t = settings;
    switch (info.fieldType) {
        case FieldType::Bool:
            return SetBool(info.key, At(t.boolSettings, info.index)->value);
        case FieldType::Float:
            return SetFloat(info.key, At(t.floatSettings, info.index)->value);
        case FieldType::Int:
            return SetInt(info.key, At(t.intSettings, info.index)->value);
        case FieldType::Long:
            return SetLong(info.key, At(t.longSettings, info.index)->value);
        case FieldType::String:
            return SetString(info.key, At(t.stringSettings, info.index)->value);
        case FieldType::DateTime:
            return SetDateTime(info.key, At(t.dateTimeSettings, info.index)->value);
        case FieldType::Double:
            return SetDouble(info.key, At(t.doubleSettings, info.index)->value);
    }
}

bool PrefsSettings::GetBool(Key key) {
    auto* s = Find(key, FieldType::Bool, &SettingsContainer::boolSettings);
    // The fallback is a plain false, not the setting's defaultValue. Asking for Volume as a bool
    // logs the wrong type and answers false; the other getters follow the same pattern with their
    // own zero or empty value.
    return s ? s->value : false;
}

float PrefsSettings::GetFloat(Key key) {
    auto* s = Find(key, FieldType::Float, &SettingsContainer::floatSettings);
    return s ? s->value : 0.0f;
}

std::int32_t PrefsSettings::GetInt(Key key) {
    auto* s = Find(key, FieldType::Int, &SettingsContainer::intSettings);
    return s ? s->value : 0;
}

std::int64_t PrefsSettings::GetLong(Key key) {
    auto* s = Find(key, FieldType::Long, &SettingsContainer::longSettings);
    return s ? s->value : 0;
}

std::string PrefsSettings::GetString(Key key) {
    auto* s = Find(key, FieldType::String, &SettingsContainer::stringSettings);
    return s ? s->value : std::string();
}

double PrefsSettings::GetDouble(Key key) {
    auto* s = Find(key, FieldType::Double, &SettingsContainer::doubleSettings);
    return s ? s->value : 0.0;
}

engine::DateTime PrefsSettings::GetDateTime(Key key) {
    auto* s = Find(key, FieldType::DateTime, &SettingsContainer::dateTimeSettings);
    engine::DateTime parsed;
    if (s && !ParseDateTime(s->value, parsed)) {
        engine::Log::Warning("[Prefs Settings]: \"{0}\" is not a date and time", s->value);
        // ParseDateTime may have filled parsed before refusing the day, so it is cleared again.
        parsed = {};
    }
    return parsed;
}

void PrefsSettings::SetBool(Key key, bool value) {
    if (auto* s = Find(key, FieldType::Bool, &SettingsContainer::boolSettings)) {
        s->value = value;
        // ReadBool ignores case, so this spelling reads back.
        engine::Prefs::SetString(PrefsKey(key), value ? "True" : "False");
    }
}

void PrefsSettings::SetFloat(Key key, float value) {
    if (auto* s = Find(key, FieldType::Float, &SettingsContainer::floatSettings)) {
        s->value = value;
        engine::Prefs::SetFloat(PrefsKey(key), value);
    }
}

void PrefsSettings::SetInt(Key key, std::int32_t value) {
    if (auto* s = Find(key, FieldType::Int, &SettingsContainer::intSettings)) {
        s->value = value;
        engine::Prefs::SetInt(PrefsKey(key), value);
    }
}

void PrefsSettings::SetLong(Key key, std::int64_t value) {
    if (auto* s = Find(key, FieldType::Long, &SettingsContainer::longSettings)) {
        s->value = value;
        // Decimal text keeps all 64 bits; 5000000000, for example, would not fit the 32-bit
        // integer that SetInt stores.
        engine::Prefs::SetString(PrefsKey(key), std::to_string(value));
    }
}

void PrefsSettings::SetString(Key key, const std::string& value) {
    if (auto* s = Find(key, FieldType::String, &SettingsContainer::stringSettings)) {
        s->value = value;
        engine::Prefs::SetString(PrefsKey(key), value);
    }
}

void PrefsSettings::SetDouble(Key key, double value) {
    if (auto* s = Find(key, FieldType::Double, &SettingsContainer::doubleSettings)) {
        s->value = value;
        engine::Prefs::SetString(PrefsKey(key), fmt::format("{}", value));  // shortest text that reads back
    }
}

// The text is stored without being parsed; a form that ParseDateTime refuses shows up only as a
// warning in GetDateTime.
void PrefsSettings::SetDateTime(Key key, const std::string& text) {
    if (auto* s = Find(key, FieldType::DateTime, &SettingsContainer::dateTimeSettings)) {
        s->value = text;
        engine::Prefs::SetString(PrefsKey(key), text);
    }
}

void PrefsSettings::SetDateTime(Key key, const engine::DateTime& dateTime) {
    SetDateTime(key, dateTime.ToString());
}

// Tells whether a value is stored, not whether the key is in the table, so it works before
// Initialise and is false for a setting that has only its default.
bool PrefsSettings::HasKey(Key key) {
    return engine::Prefs::HasKey(PrefsKey(key));
}

// Only the stored value goes. Getters keep answering the value in memory until Load restores the
// default, and a Save before that writes the old value back.
void PrefsSettings::RemoveKey(Key key) {
    engine::Prefs::DeleteKey(PrefsKey(key));
}

}  // namespace curbside
