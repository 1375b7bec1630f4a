/*
 * Checks that typed settings survive the trip through the stored preferences, and that a wrong
 * type, an unreadable text or a bad table ends in a known value. A test builds a table and hands
 * it to Initialise, which reads the preferences; the static getters and setters then work on that
 * table. Because this state is shared by the whole class, a test calls Initialise again with a
 * fresh table to show that a value came from storage and not from memory. The parameterised tests
 * write raw preferences first and give the Volume key another type for each case.
 */
#include "SaveTestSupport.h"

#include "core/save/PrefsSettings.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

namespace savetest {
namespace {

using curbside::PrefsSettings;
using Key = PrefsSettings::Key;
using FieldType = PrefsSettings::FieldType;

using PrefsSettingsTest = SaveTest;

// The default for Vibration is true, so reading false after the restart can only come from the
// stored text. The preference name is "settings_" plus the key's name, and the text has a capital
// letter, "False"; changing either would lose what players have already stored.
TEST_F(PrefsSettingsTest, ABoolIsStoredAsTextAndSurvivesARestart) {
    PrefsSettings::Initialise(PrefsSettings::CreateDefault());
    EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));
    PrefsSettings::SetBool(Key::Vibration, false);
    EXPECT_EQ(engine::Prefs::GetString("settings_Vibration"), "False");
    PrefsSettings::SetFloat(Key::Volume, 0.25f);
    Restart();
    PrefsSettings::Initialise(PrefsSettings::CreateDefault());
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_FLOAT_EQ(PrefsSettings::GetFloat(Key::Volume), 0.25f);
}

// Both defaults are changed in the table before Initialise, so false and 0.75 show that the
// table's own values are used. HasKey stays false because loading a default does not write it to
// the preferences.
TEST_F(PrefsSettingsTest, WithoutAStoredPreferenceLoadGivesTheDefault) {
    auto table = PrefsSettings::CreateDefault();
    table->settings.boolSettings[0].defaultValue = false;
    table->settings.floatSettings[0].defaultValue = 0.75f;
    PrefsSettings::Initialise(table);
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_FLOAT_EQ(PrefsSettings::GetFloat(Key::Volume), 0.75f);
    EXPECT_FALSE(PrefsSettings::HasKey(Key::Vibration));
}

// A setter of the wrong type logs, stores nothing and leaves the old value, here true. A getter of
// the wrong type logs too and gives the zero of the type asked for: false and 0.
TEST_F(PrefsSettingsTest, AWrongTypeIsRefusedAndChangesNothing) {
    PrefsSettings::Initialise(PrefsSettings::CreateDefault());
    PrefsSettings::SetFloat(Key::Vibration, 1.0f);
    EXPECT_TRUE(log->Contains("Incorrect settings type"));
    EXPECT_FALSE(PrefsSettings::HasKey(Key::Vibration));
    EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));
    // Drops the setter's message, so that the count of 2 below covers the two getters alone.
    log->Clear();
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Volume));
    EXPECT_EQ(PrefsSettings::GetInt(Key::Volume), 0);
    EXPECT_EQ(log->Count("Incorrect settings type"), 2);
}

// The functions run inside the test body, not when the array of cases is built, so the fixture is
// already set up when they touch the preferences.
struct StoredCase {
    const char* label;
    FieldType type;
    std::function<void()> store;  // what another run (or a hand edit) left in the preferences
    std::function<void()> check;  // what Load must give
};

// Derives from SaveTest for its set-up, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class StoredPreferenceTest : public SaveTest, public ::testing::WithParamInterface<StoredCase> {};

// The one key of the given type; the other key keeps its usual table entry.
std::shared_ptr<PrefsSettings> TableWith(FieldType type) {
    auto table = PrefsSettings::CreateDefault();
    auto& s = table->settings;
    // Entry 1 belongs to Volume. Index 0 means the first slot in the list of the given type, which
    // is why the lists below need just one element.
    s.settingInfos[1] = {Key::Volume, type, 0};
    // Both values of a pair are the same, and differ from what the cases store, so a 7 read back
    // means the table's value was used.
    s.intSettings = {{{7, 7}}};
    s.longSettings = {{{7, 7}}};
    s.stringSettings = {{{"seven", "seven"}}};
    s.dateTimeSettings = {{{"2001-02-03 04:05:06", "2001-02-03 04:05:06"}}};
    s.doubleSettings = {{{7.5, 7.5}}};
    return table;
}

// The store step must come before Initialise, because that is when the preferences are read.
TEST_P(StoredPreferenceTest, LoadsWhatIsStoredOrTheDefault) {
    GetParam().store();
    PrefsSettings::Initialise(TableWith(GetParam().type));
    GetParam().check();
}

// A text must parse as a whole: "12abc" gives the default 7 and not 12, and 99999999999999999999
// gives 7 because it is beyond INT64_MAX. An int kept as text is not converted either. The date
// that does not exist is the exception: it gives an empty DateTime, not the table's 2001 date.
const StoredCase STORED[] = {
    {"int", FieldType::Int, [] { engine::Prefs::SetInt("settings_Volume", -42); },
     [] { EXPECT_EQ(PrefsSettings::GetInt(Key::Volume), -42); }},
    {"int stored as text", FieldType::Int, [] { engine::Prefs::SetString("settings_Volume", "12"); },
     [] { EXPECT_EQ(PrefsSettings::GetInt(Key::Volume), 7); }},
    {"long", FieldType::Long, [] { engine::Prefs::SetString("settings_Volume", "-9223372036854775808"); },
     [] { EXPECT_EQ(PrefsSettings::GetLong(Key::Volume), INT64_MIN); }},
    {"long with junk", FieldType::Long, [] { engine::Prefs::SetString("settings_Volume", "12abc"); },
     [] { EXPECT_EQ(PrefsSettings::GetLong(Key::Volume), 7); }},
    {"long out of range", FieldType::Long, [] { engine::Prefs::SetString("settings_Volume", "99999999999999999999"); },
     [] { EXPECT_EQ(PrefsSettings::GetLong(Key::Volume), 7); }},
    {"double", FieldType::Double, [] { engine::Prefs::SetString("settings_Volume", "0.1"); },
     [] { EXPECT_EQ(PrefsSettings::GetDouble(Key::Volume), 0.1); }},
    {"double that is not a number", FieldType::Double, [] { engine::Prefs::SetString("settings_Volume", "1,5"); },
     [] { EXPECT_EQ(PrefsSettings::GetDouble(Key::Volume), 7.5); }},
    {"string", FieldType::String, [] { engine::Prefs::SetString("settings_Volume", "loud"); },
     [] { EXPECT_EQ(PrefsSettings::GetString(Key::Volume), "loud"); }},
    {"date", FieldType::DateTime, [] { engine::Prefs::SetString("settings_Volume", "2024-02-29 23:59:58"); },
     [] { EXPECT_EQ(PrefsSettings::GetDateTime(Key::Volume), engine::DateTime::FromCivil(2024, 2, 29, 23, 59, 58)); }},
    {"date that does not exist", FieldType::DateTime,
     [] { engine::Prefs::SetString("settings_Volume", "2023-02-29 10:00:00"); },
     [] { EXPECT_EQ(PrefsSettings::GetDateTime(Key::Volume), engine::DateTime{}); }},
    {"bool in other letters", FieldType::Bool, [] { engine::Prefs::SetString("settings_Volume", "tRuE"); },
     [] { EXPECT_TRUE(PrefsSettings::GetBool(Key::Volume)); }},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, so "int stored as text" becomes int_stored_as_text. Two labels that differ only in
// punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Types, StoredPreferenceTest, ::testing::ValuesIn(STORED), [](const auto& info) {
    std::string name;
    for (char ch : std::string(info.param.label)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// Uses the ends of the integer ranges, a text with punctuation and a third, which must come back
// exactly although doubles are kept as text.
TEST_F(PrefsSettingsTest, EveryTypeRoundTripsThroughTheSetters) {
    for (FieldType type :
         {FieldType::Int, FieldType::Long, FieldType::String, FieldType::DateTime, FieldType::Double}) {
        PrefsSettings::Initialise(TableWith(type));
        switch (type) {
            case FieldType::Int:
                PrefsSettings::SetInt(Key::Volume, INT32_MIN);
                break;
            case FieldType::Long:
                PrefsSettings::SetLong(Key::Volume, INT64_MAX);
                break;
            case FieldType::String:
                PrefsSettings::SetString(Key::Volume, "a||b::c");
                break;
            case FieldType::DateTime:
                PrefsSettings::SetDateTime(Key::Volume, engine::DateTime::FromCivil(1999, 12, 31, 23, 0, 1));
                break;
            // Double is the one type left in the list above that has no case of its own.
            default:
                PrefsSettings::SetDouble(Key::Volume, 1.0 / 3.0);
                break;
        }
        PrefsSettings::Initialise(TableWith(type));  // reads the preferences again
        switch (type) {
            case FieldType::Int:
                EXPECT_EQ(PrefsSettings::GetInt(Key::Volume), INT32_MIN);
                break;
            case FieldType::Long:
                EXPECT_EQ(PrefsSettings::GetLong(Key::Volume), INT64_MAX);
                break;
            case FieldType::String:
                EXPECT_EQ(PrefsSettings::GetString(Key::Volume), "a||b::c");
                break;
            case FieldType::DateTime:
                EXPECT_EQ(PrefsSettings::GetDateTime(Key::Volume), engine::DateTime::FromCivil(1999, 12, 31, 23, 0, 1));
                break;
            default:
                EXPECT_EQ(PrefsSettings::GetDouble(Key::Volume), 1.0 / 3.0);
                break;
        }
        // All types share the one preference name, so a value left here would be read by the next
        // type's first Initialise.
        PrefsSettings::RemoveKey(Key::Volume);
        EXPECT_FALSE(PrefsSettings::HasKey(Key::Volume));
    }
}

// Volume is pointed at slot 3, outside its list. The whole table is refused, not just that entry:
// there is no instance, and Vibration reads false although its default is true.
TEST_F(PrefsSettingsTest, ATableThatDoesNotCoverTheKeysIsRefused) {
    auto table = PrefsSettings::CreateDefault();
    table->settings.settingInfos[1].index = 3;
    PrefsSettings::Initialise(table);
    EXPECT_TRUE(log->Contains("The settings table is refused"));
    EXPECT_EQ(PrefsSettings::Instance(), nullptr);
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Vibration));
}

}  // namespace
}  // namespace savetest
