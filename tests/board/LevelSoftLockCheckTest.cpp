// Levels that would load and start but could never end: the level tool fails each with its
// reason, and a list over its limit makes the file unplayable rather than half-read.

#include "LevelTool.h"
#include "TempFolder.h"
#include "board/LevelFileReader.h"
#include "board/LevelSoftLockCheck.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace curbside {
namespace {

struct LockCase {
    const char* name;
    std::string json;
    int exitCode;        // of curbside-level check
    std::string reason;  // in its output
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Spawner(int x, int y, const char* direction, const char* queue) {
    return fmt::format(R"({{"elementPosition": {{"x": {0}, "y": {1}}}, "direction": "{2}", "spawnQueue": [{3}]}})", x,
                       y, direction, queue);
}

const LockCase CASES[] = {
    // A spawner at the back facing a wall: its queue never comes out.
    {"SpawnerFacingAWall",
     R"({"width": 3, "height": 3, "grid": ["RRR", ".#.", ".S."], "busSpawnQueue": ["Block_Red", "Block_Red"], "spawnerData": [)" +
         Spawner(1, 2, "Forward", R"("Block_Red", "Block_Red", "Block_Red")") + "]}",
     1, "spawner (1:2): it faces a wall at (1:1) (Forward) and releases nothing"},
    {"SpawnerFacingAnotherSpawner",
     R"({"width": 3, "height": 3, "grid": ["RRR", ".S.", ".S."], "busSpawnQueue": ["Block_Red", "Block_Red"], "spawnerData": [)" +
         Spawner(1, 2, "Forward", R"("Block_Red", "Block_Red", "Block_Red")") + ", " + Spawner(1, 1, "Left", "") + "]}",
     1, "spawner (1:2): it faces a spawner at (1:1) (Forward) and releases nothing"},
    // Facing the board's edge: the reader lets it stand idle, the check refuses it.
    {"SpawnerFacingTheEdge",
     R"({"width": 3, "height": 2, "grid": ["RRR", "S.."], "busSpawnQueue": ["Block_Red", "Block_Red"], "spawnerData": [)" +
         Spawner(0, 1, "Left", R"("Block_Red", "Block_Red", "Block_Red")") + "]}",
     1, "spawner (0:1): it releases nothing: it has no spawnerData or faces the board's edge"},
    {"SpawnerWithoutData", R"({"width": 3, "height": 2, "grid": ["RRR", ".S."], "busSpawnQueue": ["Block_Red"]})", 1,
     "spawner (1:1): it releases nothing"},
    // A spawner whose front cell lies in a walled-in pocket.
    {"SpawnerFeedingAPocket",
     R"({"width": 3, "height": 3, "grid": ["RRR", "###", "S.#"], "busSpawnQueue": ["Block_Red", "Block_Red"], "spawnerData": [)" +
         Spawner(0, 2, "Right", R"("Block_Red", "Block_Red", "Block_Red")") + "]}",
     1, "spawner (0:2): its front cell (1:2) is walled off from the exit"},
    // Behind a full wall: no departure ever opens a way.
    {"PassengerWalledIn", R"({"width": 3, "height": 3, "grid": ["RR.", "###", "..R"], "busSpawnQueue": ["Block_Red"]})",
     1, "cell (2:2): this Block_Red passenger is walled off from the exit"},
    // Walls and spawners around it, though passengers stand between it and the exit elsewhere.
    {"PassengerInAWalledCorner",
     R"({"width": 3, "height": 3, "grid": ["R..", "R##", "#R#"], "busSpawnQueue": ["Block_Red"]})", 1,
     "cell (1:2): this Block_Red passenger is walled off from the exit"},
    {"CrateOnAWall", R"({"width": 3, "height": 2, "busSpawnQueue": ["Block_Red"], "elementsData": [
         {"elementType": "Block_Red", "elementPosition": {"x": 0, "y": 0}}, {"elementType": "Block_Red", "elementPosition": {"x": 1, "y": 0}},
         {"elementType": "Block_Red", "elementPosition": {"x": 2, "y": 0}},
         {"elementType": "Wall", "elementPosition": {"x": 1, "y": 1}, "specialEffectType": "Hidden"}]})",
     1, "cell (1:1): a crate on a wall"},
    {"TooFewBuses", R"({"width": 3, "height": 2, "grid": ["RRR", "BBB"], "busSpawnQueue": ["Block_Red"]})", 1,
     "busSpawnQueue: the bus queue cannot take the board's passengers: 6 passengers need 2 buses, the queue has 1"},
    {"BusesOfTheWrongColour",
     R"({"width": 3, "height": 2, "grid": ["RRR", "BBB"], "busSpawnQueue": ["Block_Red", "Block_Red"]})", 1,
     "3 Block_Red passengers for 6 Block_Red seats in the first 2 buses"},
    {"PassengersNotInThrees", R"({"width": 2, "height": 1, "grid": ["RR"], "busSpawnQueue": ["Block_Red"]})", 1,
     "2 passengers do not fill buses of 3"},
    // The dock-only mode needs no buses: only a warning, the check passes.
    {"DockOnlyWithoutBuses", R"({"width": 3, "height": 1, "grid": ["RRR"], "dockOnly": true})", 0,
     "warning: the bus queue cannot take the board's passengers"},
    // Buses to spare at the end of the queue never come: fine.
    {"SpareBusesAtTheEnd",
     R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})", 0, ": ok"},
    // Shut in for now, not for ever: fine.
    {"ShutInForNow",
     R"({"width": 3, "height": 3, "grid": ["RRR", "##.", "RRR"], "busSpawnQueue": ["Block_Red", "Block_Red"]})", 0,
     ": ok"},
};

class LevelSoftLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(LevelSoftLock, TheCheckerNamesTheReason) {
    const LockCase& c = GetParam();
    test::TempFolder folder;
    folder.Write("level.json", c.json);
    std::ostringstream out, err;
    const int code = leveltool::LevelTool::Run({"check", (folder.Path() / "level.json").string()}, out, err);
    EXPECT_EQ(code, c.exitCode) << out.str() << err.str();
    EXPECT_NE(out.str().find(c.reason), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LevelSoftLock, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The bus queue fault alone, apart from the board: the play-test keeps a board that never ends
// to look at, and refuses only the board's faults.
TEST(LevelSoftLockCheck, TheBoardAndTheQueueAreCheckedApart) {
    LevelData level;
    std::vector<LevelIssue> issues;
    ASSERT_TRUE(LevelFileReader::ReadText(
        R"({"width": 3, "height": 1, "grid": ["RRB"], "busSpawnQueue": ["Block_Red"]})", "lvl.json", level, issues));
    issues.clear();
    EXPECT_TRUE(LevelSoftLockCheck::CheckBoard(level, "lvl.json", issues));
    EXPECT_FALSE(LevelSoftLockCheck::CheckBusQueue(level, "lvl.json", issues));
    EXPECT_FALSE(LevelSoftLockCheck::Check(level, "lvl.json", issues));
}

// A list over its limit is refused whole: the level is unplayable, never started without its
// buses or its spawners' queues.
TEST(LevelFileLimits, AListOverItsLimitMakesTheLevelUnplayable) {
    nlohmann::json reds = nlohmann::json::array();
    for (std::size_t i = 0; i <= LevelFileReader::MAX_LIST_LENGTH; ++i) reds.push_back("Block_Red");
    const struct {
        const char* name;
        nlohmann::json level;
        std::string where;
    } cases[] = {
        {"bus queue", {{"width", 3}, {"height", 1}, {"grid", {"RRR"}}, {"busSpawnQueue", reds}}, "busSpawnQueue"},
        {"spawn queue",
         {{"width", 3},
          {"height", 2},
          {"grid", {"RRR", ".S."}},
          {"busSpawnQueue", {"Block_Red"}},
          {"spawnerData",
           {{{"elementPosition", {{"x", 1}, {"y", 1}}}, {"direction", "Forward"}, {"spawnQueue", reds}}}}},
         "spawnerData[0].spawnQueue"},
    };
    for (const auto& c : cases) {
        LevelData level;
        std::vector<LevelIssue> issues;
        EXPECT_FALSE(LevelFileReader::ReadText(c.level.dump(), "lvl.json", level, issues)) << c.name;
        EXPECT_FALSE(level.IsPlayable()) << c.name;
        bool named = false;
        for (const LevelIssue& issue : issues)
            named = named || (issue.IsError() && issue.where == c.where &&
                              issue.reason.find("more than 4096 entries (4097); the level cannot be played") !=
                                  std::string::npos);
        EXPECT_TRUE(named) << c.name;
    }
    // At the limit it plays.
    reds.erase(reds.begin());
    LevelData level;
    std::vector<LevelIssue> issues;
    nlohmann::json atLimit{{"width", 3}, {"height", 1}, {"grid", {"RRR"}}, {"busSpawnQueue", reds}};
    EXPECT_TRUE(LevelFileReader::ReadText(atLimit.dump(), "lvl.json", level, issues));
    EXPECT_EQ(level.BusSpawnQueue().size(), LevelFileReader::MAX_LIST_LENGTH);
}

}  // namespace
}  // namespace curbside
