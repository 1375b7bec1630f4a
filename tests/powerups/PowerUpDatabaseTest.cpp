// The authored list of power-ups and their stored counts when what is read is wrong: every fault
// is logged with the file and the field, the first of two entries is kept, and the game plays
// with whatever could be read. Also the shuffle's permutation.

#include "../flow/PagesWorld.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "flow/GameController.h"
#include "powerups/PUBehavior.h"
#include "powerups/PUController.h"
#include "powerups/PUDatabase.h"
#include "powerups/PUSave.h"
#include "powerups/PUSettings.h"
#include "powerups/PUShuffleBehavior.h"
#include "powerups/PUUIController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace curbside::test {
namespace {

// Builds one entry as JSON text, with the behaviour's name as its icon too. extra is pasted in
// straight after the icon, so it has to begin with a comma: passing , "price": -5 for Hint gives
// an entry ending in "icon": "Hint", "price": -5}.
std::string Entry(const std::string& behavior, const std::string& type, const std::string& extra = "") {
    return R"({"behavior": ")" + behavior + R"(", "type": ")" + type + R"(", "icon": ")" + behavior + "\"" + extra +
           "}";
}
// Joins the entries without checking or quoting them, so a case can pass broken ones: the text 3
// becomes a bare number in the array.
std::string List(const std::vector<std::string>& entries) {
    std::string text = R"({"powerUps": [)";
    for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? ", " : "") + entries[i];
    return text + "]}";
}

struct DatabaseCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    std::string text;
    std::vector<std::string> kinds;  // read, in order
    std::string field;               // the field the log names ("" when nothing is wrong)
};

class PowerUpDatabaseTest : public ::testing::TestWithParam<DatabaseCase> {};

TEST_P(PowerUpDatabaseTest, ReadsWhatItCanAndNamesTheFileAndTheFieldOfEveryFault) {
    const DatabaseCase& c = GetParam();
    engine::LogCapture log;
    PUDatabase database = PUDatabase::Parse(c.text, "powerups.json");
    std::vector<std::string> kinds;
    for (const auto& settings : database.PowerUps()) kinds.push_back(settings->KindName());
    EXPECT_EQ(kinds, c.kinds);
    if (c.field.empty()) {
        EXPECT_FALSE(log.Contains("powerups.json")) << "a clean file logs nothing";
    } else {
        // The field is matched together with the tag and the file name in front of it; the wording
        // after it is left open.
        EXPECT_TRUE(log.Contains("[Power Ups]: powerups.json: " + c.field)) << c.field;
    }
}

// The faults inside a list fall into two groups. An entry is dropped when it is not an object, or
// when its type or behaviour is unknown or already taken; with a bad icon, price or colour it is
// kept. The index in the logged field is the place in the file, not in the result: with Hint and
// Undo both on Type_01, Hint stays and powerUps[1].type is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, PowerUpDatabaseTest,
    ::testing::Values(
        DatabaseCase{"Clean", List({Entry("Hint", "Type_01"), Entry("Undo", "Type_03")}), {"Hint", "Undo"}, ""},
        DatabaseCase{"NotJson", "{\"powerUps\": [", {}, "not a JSON object"},
        DatabaseCase{"NoList", "{}", {}, "powerUps"},
        DatabaseCase{"TwoOfOneTypeKeepsTheFirst",
                     List({Entry("Hint", "Type_01"), Entry("Undo", "Type_01")}),
                     {"Hint"},
                     "powerUps[1].type"},
        DatabaseCase{"TwoOfOneBehaviourKeepsTheFirst",
                     List({Entry("Undo", "Type_01"), Entry("Undo", "Type_02")}),
                     {"Undo"},
                     "powerUps[1].behavior"},
        DatabaseCase{
            "UnknownType", List({Entry("Hint", "Type_09"), Entry("Undo", "Type_03")}), {"Undo"}, "powerUps[0].type"},
        DatabaseCase{"UnknownBehaviour",
                     List({Entry("Freeze", "Type_01"), Entry("Undo", "Type_03")}),
                     {"Undo"},
                     "powerUps[0].behavior"},
        DatabaseCase{
            "MissingIcon", List({R"({"behavior": "Shuffle", "type": "Type_02"})"}), {"Shuffle"}, "powerUps[0].icon"},
        DatabaseCase{"IconNotInTheAtlas",
                     List({R"({"behavior": "Hint", "type": "Type_01", "icon": "Rocket"})"}),
                     {"Hint"},
                     "powerUps[0].icon"},
        DatabaseCase{
            "NegativePrice", List({Entry("Hint", "Type_01", R"(, "price": -5)")}), {"Hint"}, "powerUps[0].price"},
        DatabaseCase{"BadColour",
                     List({Entry("Hint", "Type_01", R"(, "backgroundColor": "gold")")}),
                     {"Hint"},
                     "powerUps[0].backgroundColor"},
        DatabaseCase{"EntryNotAnObject", List({"3", Entry("Undo", "Type_03")}), {"Undo"}, "powerUps[0]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PowerUpDatabase, AFieldInErrorKeepsItsDefaultAndAnUnknownIconDrawsTheKindsOwn) {
    engine::LogCapture log;
    PUDatabase database = PUDatabase::Parse(
        List({R"({"behavior": "Hint", "type": "Type_01", "icon": "Rocket", "price": "lots", "defaultAmount": 4})"}),
        "powerups.json");
    ASSERT_EQ(database.PowerUps().size(), 1u);
    const PUSettings& hint = *database.PowerUps()[0];
    // Rocket is replaced by the icon of the entry's behaviour, while the price, text where a
    // number is needed, stays at its default of 0.
    EXPECT_EQ(hint.icon, "Hint");
    EXPECT_EQ(hint.price, 0);
    EXPECT_EQ(hint.defaultAmount, 4) << "the fields around a bad one are read";
}

// A file that cannot be read gives an empty list, so the caller gets a database it can use either
// way.
TEST(PowerUpDatabase, AMissingFileIsLoggedWithItsPath) {
    engine::LogCapture log;
    PUDatabase database = PUDatabase::Load("/nonexistent/curbside/powerups.json");
    EXPECT_TRUE(database.PowerUps().empty());
    EXPECT_TRUE(log.Contains("/nonexistent/curbside/powerups.json"));
}

TEST(PowerUpDatabase, TheShippedFileReadsCleanOffersUndoFirstAndGivesANewPlayerOneOfEach) {
    engine::LogCapture log;
    PUDatabase database = PUDatabase::Load(std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / PUDatabase::FILE_NAME);
    EXPECT_FALSE(log.Contains("powerups.json"));
    // The map holds plain pointers to settings that database keeps alive. Two entries of one kind
    // would share a key, so the size check below also shows that the three kinds differ.
    std::map<std::string, const PUSettings*> byKind;
    for (const auto& settings : database.PowerUps()) byKind[settings->KindName()] = settings.get();
    ASSERT_EQ(byKind.size(), 3u);
    for (const auto& [kind, settings] : byKind) {
        EXPECT_GE(settings->defaultAmount, 1) << kind;
        EXPECT_LE(settings->requiredLevel, 5) << kind << " is offered from an early level";
        EXPECT_GT(settings->price, 0) << kind;
    }
    EXPECT_LT(byKind["Undo"]->requiredLevel, byKind["Hint"]->requiredLevel);
    EXPECT_LT(byKind["Undo"]->requiredLevel, byKind["Shuffle"]->requiredLevel);
}

// The game with a power-up file that reads badly still plays, with the buttons it could make.
struct BandCase {
    const char* name;
    const char* file;  // null: no file at all
    std::size_t buttons;
};

class PowerUpFileInGameTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(PowerUpFileInGameTest, TheBandShowsThePowerUpsThatDidReadAndTheLevelPlays) {
    const BandCase& c = GetParam();
    PagesWorld world;
    // One row of three red cells and a single red bus: playing the three cells in turn wins it, so
    // the win at the end shows that the level works without the missing power-ups.
    world.WriteLevels({R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red"]})"});
    if (c.file)
        world.Write(PUDatabase::FILE_NAME, c.file);
    else
        world.Write(PUDatabase::FILE_NAME, "");
    engine::LogCapture log;
    ASSERT_TRUE(world.Launch(0)) << "the level is built";
    EXPECT_TRUE(log.Contains("powerups.json"));
    // The controller exists even when there are no buttons: an unreadable list gives an empty
    // band, not a missing one.
    ASSERT_NE(PUController::PowerUpsUIController(), nullptr);
    EXPECT_EQ(PUController::PowerUpsUIController()->UIBehaviors().size(), c.buttons);
    EXPECT_TRUE(world.Play({{0, 0}, {1, 0}, {2, 0}}));
    // The win is waited for, not expected straight after the last move; 600 bounds the wait.
    EXPECT_TRUE(world.StepUntil([] { return GameController::Result() == GameController::LevelResult::Won; }, 600));
}

// In the last case both entries ask for Type_01, so the second is dropped and one button remains.
INSTANTIATE_TEST_SUITE_P(Cases, PowerUpFileInGameTest,
                         ::testing::Values(BandCase{"Empty", nullptr, 0}, BandCase{"NotJson", "][", 0},
                                           BandCase{"OneBadEntry",
                                                    R"({"powerUps": [{"behavior": "Hint", "type": "Type_01",
                                                       "icon": "Hint", "requiredLevel": 0},
                                                       {"behavior": "Undo", "type": "Type_01", "icon": "Undo"}]})",
                                                    1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A count the save holds out of range is put right once, with one line; -1 means "never set".
struct StoredCase {
    const char* name;
    int stored;
    int expected;  // -2: the authored default
    bool logged;
};

class StoredCountTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredCountTest, IsTakenWhenInRangeAndClampedWithOneLineOtherwise) {
    const StoredCase& c = GetParam();
    PagesWorld world;
    world.WriteLevels({R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red"]})"});
    world.Start();
    SaveController::Initialise(false, false);
    auto* stored = SaveController::GetSaveObject<PUSave>(PUSave::SaveName(PUType::Type_03));
    ASSERT_NE(stored, nullptr);
    // Written before Build and read back through the power-up's settings after it, so the value
    // has passed the range check in between.
    stored->amount = c.stored;
    engine::LogCapture log;
    ASSERT_TRUE(world.Build());
    PUBehavior* undo = PUController::GetPowerUpBehavior(PUType::Type_03);
    ASSERT_NE(undo, nullptr);
    // The default is authored with the power-up, so the table marks it with -2 and the number is
    // looked up here.
    const int expected = c.expected == -2 ? undo->Settings()->defaultAmount : c.expected;
    EXPECT_EQ(undo->Settings()->Amount(), expected);
    EXPECT_EQ(log.Count("is out of range"), c.logged ? 1 : 0);
}

// Of the negative counts, -1 gives the default without a log line because it marks an unset count,
// while -7 is raised to 0 with one. At the top end 2147483647, the largest 32-bit int, is cut to
// MAX_AMOUNT.
INSTANTIATE_TEST_SUITE_P(Cases, StoredCountTest,
                         ::testing::Values(StoredCase{"NeverSet", -1, -2, false}, StoredCase{"Zero", 0, 0, false},
                                           StoredCase{"Some", 7, 7, false}, StoredCase{"Negative", -7, 0, true},
                                           StoredCase{"AbsurdlyLarge", 2147483647, PUSettings::MAX_AMOUNT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PowerUpShuffle, PermutesUniformlyAndTwoPlacesEitherSwapOrStay) {
    engine::Runtime runtime;
    const std::vector<ElementPosition> two = {{0, 0}, {1, 0}};
    int swapped = 0, kept = 0;
    for (int i = 0; i < 400; ++i) {
        std::vector<ElementPosition> places = two;
        PUShuffleBehavior::Permute(places);
        if (places == two)
            ++kept;
        else if (places == std::vector<ElementPosition>{{1, 0}, {0, 0}})
            ++swapped;
    }
    // A result that loses or doubles a place adds to neither counter, so the sum catches it.
    EXPECT_EQ(kept + swapped, 400);
    // A fair shuffle gives 200 of each on average with a standard deviation of 10, so 140 is six
    // deviations away and chance alone will hardly ever fail the test.
    EXPECT_GT(kept, 140);
    EXPECT_GT(swapped, 140);

    // Keyed by the x values in their new order, such as {2, 0, 1}. Three places have six orders,
    // so a result with a doubled place would show up as an extra key.
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<ElementPosition> places = {{0, 0}, {1, 0}, {2, 0}};
        PUShuffleBehavior::Permute(places);
        seen[{places[0].x, places[1].x, places[2].x}]++;
    }
    ASSERT_EQ(seen.size(), 6u) << "every order of three comes up";
    // 6000 rounds over six orders make 1000 each, with a standard deviation of about 29; the
    // margin of 150 is about five of those.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

}  // namespace
}  // namespace curbside::test
