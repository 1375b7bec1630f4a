/*
 * Covers counters that live in the shared variable store, and a separate record that turns its id
 * and value into "id::value" text and back. The counters save on each set and are read again after
 * a restart. The record holds its value as text and parses it when asked, and a value it cannot
 * read is logged and gives 0 or false.
 */
#include "VarsTestWorld.h"

#include "publisher/ManagerStats.h"
#include "publisher/Scriptable_PlayerData.h"

namespace varstest {
namespace {

using curbside::ManagerSave;
using curbside::ManagerStats;
using curbside::Scriptable_PlayerData;

using ManagerStatsTest = VarsTest;

TEST_F(ManagerStatsTest, CountersReadTheirDefaultsAndEachSetterSavesAtOnce) {
    EXPECT_EQ(ManagerStats::SkipIt(), 0);
    EXPECT_FALSE(ManagerStats::PremiumNoAds());
    EXPECT_FALSE(ManagerStats::PremiumSkipIt());
    EXPECT_FALSE(engine::Prefs::HasKey(ManagerSave::PREFS_KEY));
    ManagerStats::SetSkipIt(3);
    // The three reads above already created the variables with their defaults, so the first set
    // writes all of them, in the order they were read.
    EXPECT_EQ(Stored(), "SkipIt::3||PremiumNoAds::f||PremiumSkipIt::f");
    ManagerStats::SetPremiumNoAds(true);
    EXPECT_EQ(Stored(), "SkipIt::3||PremiumNoAds::t||PremiumSkipIt::f");
    ManagerStats::SetPremiumSkipIt(true);
    EXPECT_EQ(StoredOnDisk(), "SkipIt::3||PremiumNoAds::t||PremiumSkipIt::t");
    Restart();
    EXPECT_EQ(ManagerStats::SkipIt(), 3);
    EXPECT_TRUE(ManagerStats::PremiumNoAds());
    EXPECT_TRUE(ManagerStats::PremiumSkipIt());
}

using Scriptable_PlayerDataTest = VarsTest;

TEST_F(Scriptable_PlayerDataTest, TextFormsJoinTheIdAndTheValue) {
    Scriptable_PlayerData data{"coins", "12", "0"};
    EXPECT_EQ(data.GetSaveString(), "coins::12");
    EXPECT_EQ(data.GetDoubleDot(), "coins::");
    data.SetToDefaultValue();
    EXPECT_EQ(data.value, "0");
}

TEST_F(Scriptable_PlayerDataTest, SetValueFromSaveStringRemovesEveryIdPrefixOrChangesNothing) {
    Scriptable_PlayerData data{"k", "old", ""};
    // The text does not contain "k::", so the old value stays.
    data.SetValueFromSaveString("other::5");
    EXPECT_EQ(data.value, "old");
    data.SetValueFromSaveString("k::5");
    EXPECT_EQ(data.value, "5");
    // The prefix is removed wherever it stands, not just at the start: taking both "k::" out of
    // "xk::7k::" leaves "x7".
    data.SetValueFromSaveString("xk::7k::");
    EXPECT_EQ(data.value, "x7");
}

TEST_F(Scriptable_PlayerDataTest, UnreadableValuesAreLoggedAndReadNeutral) {
    Scriptable_PlayerData data{"d", "12", ""};
    EXPECT_EQ(data.GetValueInt(), 12);
    data.value = "x";
    EXPECT_EQ(data.GetValueInt(), 0);
    EXPECT_TRUE(log->Contains("Error while trying to parse value of d"));
    data.value = "t";
    EXPECT_TRUE(data.GetValueBool());
    data.value = "f";
    EXPECT_FALSE(data.GetValueBool());
    EXPECT_FALSE(log->Contains("Can't determine"));
    data.value = "true";
    // Unlike the letters t and f, this text is logged as undeterminable before it reads as false.
    EXPECT_FALSE(data.GetValueBool());
    EXPECT_EQ(log->Count("Can't determine value of d"), 1);
}

}  // namespace
}  // namespace varstest
