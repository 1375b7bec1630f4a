/*
 * Drives the variable store through its public calls and compares the joined text it keeps under
 * one preference key. A test that needs earlier data plants it with StartWithStored, whose restart
 * makes the store read it at the next Init or at the first get or set. Getters and setters work on
 * one shared list in memory, and only a save turns that list into text. Checks of Stored()
 * therefore show what was written, while the getters show what is in memory.
 */
#include "VarsTestWorld.h"

#include "publisher/ManagerSave.h"
#include "publisher/PlayerVar.h"

#include <functional>
#include <limits>

namespace varstest {
namespace {

using curbside::ManagerSave;
using curbside::PlayerVar;

using ManagerSaveTest = VarsTest;

TEST_F(ManagerSaveTest, BoolsAreStoredAsTheirLettersInListOrder) {
    ManagerSave::SetBool("cookie", true, true);
    ManagerSave::SetBool("audio", false, true);
    EXPECT_EQ(Stored(), "cookie::t||audio::f");
    EXPECT_EQ(ManagerSave::PlayerVarsToSaveString(), "cookie::t||audio::f");
}

TEST_F(ManagerSaveTest, AnEmptyPieceAndAThreePartPieceAreDroppedAndTheRestLoads) {
    // Split at "||", the text gives a::1, an empty piece, b::x::y and c::. A plain piece needs
    // exactly two parts, so c loads with an empty value while b, with three, is dropped.
    StartWithStored("a::1||||b::x::y||c::");
    ManagerSave::Init();
    EXPECT_TRUE(log->Contains("TovSav found, Loading"));
    EXPECT_EQ(Loaded(), (std::vector<NameValue>{{"a", "1"}, {"c", ""}}));
    EXPECT_TRUE(log->Contains("Start init SaveString to PlayerVar"));
    EXPECT_TRUE(log->Contains("New player Var : a, value : 1"));
    EXPECT_TRUE(log->Contains("New player Var : c, value : "));
    EXPECT_FALSE(log->Contains("New player Var : b"));
    // SaveString still gives the text as it was read, dropped pieces included; loading does not
    // rewrite it.
    EXPECT_EQ(ManagerSave::SaveString(), "a::1||||b::x::y||c::");
}

// Reading a missing name adds a variable that holds the default as text, but the preference key
// stays absent until something saves.
TEST_F(ManagerSaveTest, AFreshStoreCreatesAReadVariableWithTheDefaultAndDoesNotSave) {
    EXPECT_EQ(ManagerSave::GetInt("QuidoraTimer", 0), 0);
    auto var = ManagerSave::GetVar("QuidoraTimer");
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->varValue, "0");
    EXPECT_TRUE(log->Contains("ManagerSave: var QuidoraTimer doesn't exist, creating one"));
    EXPECT_FALSE(engine::Prefs::HasKey(ManagerSave::PREFS_KEY));
    EXPECT_FALSE(log->Contains("TovSav found"));
}

TEST_F(ManagerSaveTest, IncreasingAMissingVariableCountsFromMinusOne) {
    // The new variable starts with a null value, which reads as -1, so the result is -1 + 5 = 4.
    // To count from zero, create the variable first, for instance with GetInt and a default of 0.
    ManagerSave::IncreaseInt("SkipIt", 5, true);
    EXPECT_EQ(ManagerSave::GetVar("SkipIt")->varValue, "4");
    EXPECT_EQ(Stored(), "SkipIt::4");
}

TEST_F(ManagerSaveTest, IncreasingStopsAtTheEndsOfTheIntRange) {
    constexpr auto MAX = std::numeric_limits<std::int32_t>::max();
    constexpr auto MIN = std::numeric_limits<std::int32_t>::min();
    ManagerSave::SetInt("n", MAX - 1, false);
    // MAX - 1 plus 10 does not fit in 32 bits, so the sum is held at MAX instead of wrapping to a
    // negative number.
    ManagerSave::IncreaseInt("n", 10, false);
    EXPECT_EQ(ManagerSave::GetInt("n", 0), MAX);
    ManagerSave::SetInt("n", MIN + 1, false);
    ManagerSave::IncreaseInt("n", -10, false);
    EXPECT_EQ(ManagerSave::GetInt("n", 0), MIN);
    // A value held at the end of the range is an ordinary number afterwards, so counting goes on
    // from MIN.
    ManagerSave::IncreaseInt("n", 3, false);
    EXPECT_EQ(ManagerSave::GetInt("n", 0), MIN + 3);
}

TEST_F(ManagerSaveTest, GetBoolReadsTrueOnlyForTheLetterT) {
    StartWithStored("a::t||b::true||c::T||d::f||e::||f::1");
    EXPECT_TRUE(ManagerSave::GetBool("a", false));
    // The default passed here is true, so a read that fell back to it would fail. It is ignored
    // because each name exists, even e with its empty value.
    for (const char* name : {"b", "c", "d", "e", "f"}) EXPECT_FALSE(ManagerSave::GetBool(name, true)) << name;
}

TEST_F(ManagerSaveTest, GetIntOfAStoredTextThatIsNoNumberIsMinusOneNotTheDefault) {
    StartWithStored("n::seven||m::12");
    // The default counts only for a missing variable. This one exists, so its text is parsed, and
    // text that does not parse reads as -1.
    EXPECT_EQ(ManagerSave::GetInt("n", 3), -1);
    EXPECT_EQ(ManagerSave::GetInt("m", 3), 12);
}

TEST_F(ManagerSaveTest, TryGetVarHandsOutANewNullVariableAndReportsItWasMissing) {
    std::shared_ptr<PlayerVar> var;
    // False means the name was missing, yet the pointer is filled and the variable has already
    // joined the list. A second call hands out the same object and logs nothing more.
    EXPECT_FALSE(ManagerSave::TryGetVar("x", var));
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->varValue, std::nullopt);
    EXPECT_EQ(ManagerSave::GetVar("x"), var);
    EXPECT_EQ(log->Count("ManagerSave: var x doesn't exist, creating one"), 1);
    std::shared_ptr<PlayerVar> again;
    EXPECT_TRUE(ManagerSave::TryGetVar("x", again));
    EXPECT_EQ(again, var);
    EXPECT_EQ(log->Count("doesn't exist"), 1);
    // By now x exists with a null value, so the read gives an empty text and not the default "d".
    EXPECT_EQ(ManagerSave::GetString("x", "d"), "");
    EXPECT_EQ(ManagerSave::PlayerVarsToSaveString(), "x::");
}

TEST_F(ManagerSaveTest, DuplicatesAreKeptAndLookupsTakeTheFirst) {
    StartWithStored("a::1||a::2");
    EXPECT_EQ(ManagerSave::GetInt("a", 0), 1);
    // The set changes the first entry only, and the second one is written back untouched behind
    // it.
    ManagerSave::SetInt("a", 5, true);
    EXPECT_EQ(Stored(), "a::5||a::2");
}

TEST_F(ManagerSaveTest, ValuesSurviveARestart) {
    ManagerSave::SetString("QuidoraID", "abc-123", true);
    ManagerSave::SetInt("reviewDate", 200, true);
    ManagerSave::SetBool("haptics", true, true);
    Restart();
    // The restart leaves the store unloaded, so the values below can come only from the
    // preferences.
    EXPECT_FALSE(ManagerSave::IsInit());
    ManagerSave::Init();
    EXPECT_EQ(ManagerSave::QuidoraID(), "abc-123");
    EXPECT_EQ(ManagerSave::GetInt("reviewDate", 0), 200);
    EXPECT_TRUE(ManagerSave::GetBool("haptics", false));
}

TEST_F(ManagerSaveTest, InitLoadsOnlyOnce) {
    StartWithStored("a::1");
    ManagerSave::Init();
    // The stored text changes behind the store's back. A second load would read 2 and log the
    // loading line again.
    engine::Prefs::SetString(ManagerSave::PREFS_KEY, "a::2");
    ManagerSave::Init();
    EXPECT_EQ(ManagerSave::GetInt("a", 0), 1);
    EXPECT_EQ(log->Count("TovSav found, Loading"), 1);
}

// Without a load first, this set would have written a list that lacks every stored variable.
TEST_F(ManagerSaveTest, ASetterCalledBeforeInitKeepsTheStoredVariables) {
    StartWithStored("cookie::t||SkipIt::3");
    ManagerSave::SetBool("review", true, true);
    EXPECT_TRUE(ManagerSave::IsInit());
    EXPECT_EQ(Stored(), "cookie::t||SkipIt::3||review::t");
    // The set above already triggered the load, so this call finds nothing left to do.
    ManagerSave::Init();
    EXPECT_EQ(ManagerSave::GetInt("SkipIt", 0), 3);
}

TEST_F(ManagerSaveTest, TheAccessorsReadTheirDefaultsOnAFreshStore) {
    EXPECT_EQ(ManagerSave::QuidoraID(), "-1");
    EXPECT_EQ(ManagerSave::Quidora20Timer(), 0);
    EXPECT_EQ(ManagerSave::Quidora20Reset(), 0);
    // The order follows the reads above, because a read of a missing name adds its variable at the
    // end of the list.
    EXPECT_EQ(ManagerSave::PlayerVarsToSaveString(), "QuidoraID::-1||QuidoraTimer::0||QuidoraReset::0");
    EXPECT_FALSE(engine::Prefs::HasKey(ManagerSave::PREFS_KEY));
}

struct SetterCase {
    const char* label;
    std::function<void()> set;
    const char* written;  // the piece the setter leaves at the end of the list
};

class EverySetterTest : public VarsTest, public ::testing::WithParamInterface<SetterCase> {};

// Each setter writes the whole list, with the variables that getters created unsaved, both to
// the preferences and through to the file on disk.
TEST_P(EverySetterTest, WritesTheWholeListAtOnce) {
    StartWithStored("cookie::t");
    // This read creates review as f without saving it, so the stored text stays as it was. The
    // save made by the case under test then has to carry review along.
    EXPECT_FALSE(ManagerSave::GetBool("review", false));
    EXPECT_EQ(Stored(), "cookie::t");
    GetParam().set();
    std::string expected = "cookie::t||review::f";
    // Save adds no variable of its own. Its case has an empty piece, and no separator may be
    // appended for it.
    if (*GetParam().written) expected += std::string("||") + GetParam().written;
    EXPECT_EQ(Stored(), expected);
    // This reads the file while the engine still runs, so a value that waited for shutdown to
    // reach the disk would fail here.
    EXPECT_EQ(StoredOnDisk(), expected);
}

// IncreaseInt writes 1 because a missing count starts from -1 and 2 is added. The three Quidora
// setters take no save flag and write on each call.
const SetterCase SETTERS[] = {
    {"SetBool", [] { ManagerSave::SetBool("audio", true, true); }, "audio::t"},
    {"SetInt", [] { ManagerSave::SetInt("reviewDate", 45, true); }, "reviewDate::45"},
    {"SetString", [] { ManagerSave::SetString("name", "x y", true); }, "name::x y"},
    {"IncreaseInt", [] { ManagerSave::IncreaseInt("count", 2, true); }, "count::1"},
    {"SetQuidoraID", [] { ManagerSave::SetQuidoraID("p-9"); }, "QuidoraID::p-9"},
    {"SetQuidora20Timer", [] { ManagerSave::SetQuidora20Timer(7); }, "QuidoraTimer::7"},
    {"SetQuidora20Reset", [] { ManagerSave::SetQuidora20Reset(1700000000); }, "QuidoraReset::1700000000"},
    {"Save", [] { ManagerSave::Save(); }, ""},
};

// The labels become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Setters, EverySetterTest, ::testing::ValuesIn(SETTERS),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ManagerSaveTest, ASetterWithoutShouldSaveWritesNothing) {
    StartWithStored("cookie::t");
    ManagerSave::SetBool("audio", true, false);
    ManagerSave::SetInt("n", 1, false);
    ManagerSave::SetString("s", "v", false);
    ManagerSave::IncreaseInt("n", 1, false);
    EXPECT_EQ(Stored(), "cookie::t");
    // One save writes the whole list. The stored cookie comes first, then the new names in the
    // order of their first set, and n is 2 after the set to 1 and the increase by 1.
    ManagerSave::Save();
    EXPECT_EQ(Stored(), "cookie::t||audio::t||n::2||s::v");
}

}  // namespace
}  // namespace varstest
