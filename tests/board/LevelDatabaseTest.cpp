#include "board/LevelDatabase.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

// Each level records its own index in the note, to tell which one came back.
LevelDatabase MakeDatabase(const std::vector<bool>& useInRandomizer) {
    LevelDatabase database;
    for (std::size_t i = 0; i < useInRandomizer.size(); ++i) {
        LevelData level;
        level.note = std::to_string(i);
        level.useInRandomizer = useInRandomizer[i];
        database.levels.push_back(level);
    }
    return database;
}

TEST(LevelDatabaseGetLevel, ClampsToTheList) {
    LevelDatabase database = MakeDatabase({true, true, true, true});
    const std::pair<int, const char*> cases[] = {{-5, "0"}, {-1, "0"}, {0, "0"}, {2, "2"},
                                                 {3, "3"},  {4, "3"},  {7, "3"}};
    for (const auto& [index, note] : cases) EXPECT_EQ(database.GetLevel(index).note, note) << index;
}

TEST(LevelDatabaseGetLevel, EmptyCatalogueAnswersAnEmptyRecordAndLogs) {
    engine::LogCapture log;
    LevelDatabase database;
    EXPECT_EQ(database.GetLevel(0).Width(), 0);
    EXPECT_TRUE(log.Contains("no levels"));
}

struct ChoiceCase {
    const char* name;
    std::vector<bool> marked;
    int display, lastPlayed;
    bool replaying;
    int expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LevelChoice, FollowsTheSelectionRule) {
    engine::Runtime runtime;
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(MakeDatabase(c.marked).GetRandomLevelIndex(c.display, c.lastPlayed, c.replaying), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LevelChoice,
    ::testing::Values(ChoiceCase{"InListIgnoresReplay", {true, true, true}, 1, 2, true, 1},
                      ChoiceCase{"InListIgnoresMarks", {false, false, false}, 2, 0, false, 2},
                      ChoiceCase{"FirstLevel", {true, true}, 0, 5, false, 0},
                      ChoiceCase{"ReplayKeepsUnmarkedLast", {true, false, true}, 3, 1, true, 1},
                      ChoiceCase{"ReplayKeepsOutOfRangeLast", {true, true}, 9, 7, true, 7},
                      ChoiceCase{"NegativeDisplayReplays", {true, true}, -1, 1, true, 1},
                      ChoiceCase{"OnlyOneMarked", {false, false, true, false}, 4, -1, false, 2},
                      ChoiceCase{"NothingDrawableFallsBackToLast", {false, false, false}, 3, 9, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelChoiceRandom, DrawsOnlyMarkedLevelsOrTheLastPlayed) {
    engine::Runtime runtime;
    LevelDatabase database = MakeDatabase({true, false, true, false, false});
    std::vector<int> hits(5);
    for (int i = 0; i < 2000; ++i) ++hits[static_cast<std::size_t>(database.GetRandomLevelIndex(5, 3, false))];
    EXPECT_GT(hits[0], 0);
    EXPECT_GT(hits[2], 0);
    EXPECT_GT(hits[3], 0);  // unmarked, but it is the last played one
    EXPECT_EQ(hits[1], 0);
    EXPECT_EQ(hits[4], 0);
}

TEST(LevelChoiceRandom, UnboundedCaseEndsWithAWarning) {
    engine::Runtime runtime;
    engine::LogCapture log;
    LevelDatabase database = MakeDatabase({false, false});
    EXPECT_EQ(database.GetRandomLevelIndex(2, -1, false), 1);
    EXPECT_TRUE(log.Contains("the last level is used"));
}

}  // namespace
}  // namespace curbside
