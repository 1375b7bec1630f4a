/*
 * Tests how a level is picked from the catalogue: GetLevel by index, and GetRandomLevelIndex by
 * the rules for the next level. Catalogues are spelled as short strings of letters, so each case
 * shows which levels are marked, unmarked or placeholders. Fixed outcomes are checked through a
 * table, while real draws are repeated many times and counted per index. Log capture covers the
 * two situations that must leave a message.
 */
#include "board/LevelDatabase.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string_view>

namespace curbside {
namespace {

// One letter per level: M marked for the randomiser, u not marked, P a placeholder. Each level
// records its own index in the note, to tell which one came back.
LevelDatabase MakeDatabase(std::string_view levels) {
    LevelDatabase database;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A fresh record is already playable and marked, so M needs no further work and only u has
        // to clear the mark.
        LevelData level = levels[i] == 'P' ? LevelData::Placeholder(std::to_string(i) + ".json") : LevelData();
        level.note = std::to_string(i);
        if (levels[i] == 'u') level.useInRandomizer = false;
        database.levels.push_back(level);
    }
    return database;
}

TEST(LevelDatabaseGetLevel, ClampsToTheList) {
    // Index 2 is a placeholder and is still returned: GetLevel only clamps the index and does not
    // look for a playable level.
    LevelDatabase database = MakeDatabase("MMPM");
    const std::pair<int, const char*> cases[] = {{-5, "0"}, {-1, "0"}, {0, "0"}, {2, "2"},
                                                 {3, "3"},  {4, "3"},  {7, "3"}};
    for (const auto& [index, note] : cases) EXPECT_EQ(database.GetLevel(index).note, note) << index;
}

TEST(LevelDatabaseGetLevel, EmptyCatalogueAnswersAnEmptyRecordAndLogs) {
    engine::LogCapture log;
    LevelDatabase database;
    EXPECT_EQ(database.GetLevel(0).Width(), 0);
    EXPECT_FALSE(database.GetLevel(0).IsPlayable());
    EXPECT_TRUE(log.Contains("no levels"));
}

// In these cases display is the index asked for, and a value outside the list leads to a replay or
// a draw. The value in lastPlayed may itself lie outside the list.
struct ChoiceCase {
    const char* name;
    const char* levels;
    int display, lastPlayed;
    bool replaying;
    int expected;
};

// GoogleTest finds this overload by argument type and uses it to show the case by name in its
// messages.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelChoice : public ::testing::TestWithParam<ChoiceCase> {};

// A display index inside the list is returned as it is. Otherwise a replay returns lastPlayed
// unless that level is a placeholder, and failing that a marked playable level or the playable
// last one is drawn. If nothing can be drawn, the last playable index is the answer.
TEST_P(LevelChoice, FollowsTheSelectionRule) {
    engine::Runtime runtime;
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(MakeDatabase(c.levels).GetRandomLevelIndex(c.display, c.lastPlayed, c.replaying), c.expected);
}

// In OutOfRangeReplayOfAPlaceholder the last index 7 clamps to 2, a placeholder, so the replay is
// refused and the draw leaves only level 0. In ReplayKeepsOutOfRangeLast the clamped level is
// playable, and the 7 comes back unclamped.
INSTANTIATE_TEST_SUITE_P(Rules, LevelChoice,
                         ::testing::Values(ChoiceCase{"InListIgnoresReplay", "MMM", 1, 2, true, 1},
                                           ChoiceCase{"InListIgnoresMarks", "uuu", 2, 0, false, 2},
                                           // Its turn comes; the level controller skips it.
                                           ChoiceCase{"InListEvenAPlaceholder", "MPM", 1, 0, false, 1},
                                           ChoiceCase{"FirstLevel", "MM", 0, 5, false, 0},
                                           ChoiceCase{"ReplayKeepsUnmarkedLast", "MuM", 3, 1, true, 1},
                                           ChoiceCase{"ReplayKeepsOutOfRangeLast", "MM", 9, 7, true, 7},
                                           ChoiceCase{"NegativeDisplayReplays", "MM", -1, 1, true, 1},
                                           ChoiceCase{"PlaceholderIsNotReplayed", "PuM", 3, 0, true, 2},
                                           ChoiceCase{"OutOfRangeReplayOfAPlaceholder", "MuP", 3, 7, true, 0},
                                           ChoiceCase{"OnlyOneMarked", "uuMu", 4, -1, false, 2},
                                           ChoiceCase{"PlaceholderLastPlayedIsNotDrawn", "PuPM", 4, 2, false, 3},
                                           ChoiceCase{"NothingDrawableFallsBackToLast", "uuu", 3, 9, false, 2},
                                           ChoiceCase{"NothingDrawableFallsBackToLastPlayable", "uuPP", 4, 9, false,
                                                      1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Display 5 is one past the end of the five levels, which forces a draw. Levels 0, 2 and 3 can be
// drawn, and 2000 rounds make it very unlikely that a fair draw misses one of them.
TEST(LevelChoiceRandom, DrawsOnlyMarkedLevelsOrTheLastPlayed) {
    engine::Runtime runtime;
    LevelDatabase database = MakeDatabase("MuMuu");
    std::vector<int> hits(5);
    for (int i = 0; i < 2000; ++i) ++hits[static_cast<std::size_t>(database.GetRandomLevelIndex(5, 3, false))];
    EXPECT_GT(hits[0], 0);
    EXPECT_GT(hits[2], 0);
    EXPECT_GT(hits[3], 0);  // unmarked, but it is the last played one
    EXPECT_EQ(hits[1], 0);
    EXPECT_EQ(hits[4], 0);
}

TEST(LevelChoiceRandom, NeverDrawsAPlaceholder) {
    engine::Runtime runtime;
    LevelDatabase database = MakeDatabase("PMPuMP");
    // The first three values are the placeholders themselves, so being the last played level must
    // not make them drawable; -1 stands for no level in the list.
    for (int lastPlayed : {0, 2, 5, 1, -1}) {
        std::vector<int> hits(6);
        for (int i = 0; i < 1000; ++i)
            ++hits[static_cast<std::size_t>(database.GetRandomLevelIndex(6, lastPlayed, false))];
        for (std::size_t index : {0u, 2u, 5u}) EXPECT_EQ(hits[index], 0) << "last played " << lastPlayed;
        EXPECT_GT(hits[1] + hits[4], 0);
    }
}

TEST(LevelChoiceRandom, UnboundedCaseEndsWithAWarning) {
    engine::Runtime runtime;
    engine::LogCapture log;
    LevelDatabase database = MakeDatabase("uu");
    // No level is marked and -1 matches none, so drawing again until one fits would never end. The
    // answer is the last playable index, 1.
    EXPECT_EQ(database.GetRandomLevelIndex(2, -1, false), 1);
    EXPECT_TRUE(log.Contains("the last playable level is used"));
}

}  // namespace
}  // namespace curbside
