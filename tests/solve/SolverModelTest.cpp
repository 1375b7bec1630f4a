// The solver's rules on boards small enough to follow by hand.

#include "SolverSearch.h"
#include "board/LevelFileReader.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

using solve::PlayMode;
using solve::SolverModel;
using solve::TapOutcome;
using solve::Verdict;

// A text that does not parse marks the test as failed but does not stop it; the level is returned
// as far as it was read.
LevelData Read(const std::string& json) {
    LevelData level;
    std::vector<LevelIssue> issues;
    EXPECT_TRUE(LevelFileReader::ReadText(json, "test", level, issues)) << json;
    return level;
}

// One board and the taps made on it. outcomes is indexed by tap, so it needs an entry for each
// tap, and dockAfter is checked once, after the last one. A cell is {x, y}: x counts the letters
// of a grid row and y the rows, with row 0 nearest the way out.
struct TapCase {
    const char* name;
    const char* level;
    PlayMode mode;
    int slots;
    std::vector<ElementPosition> taps;
    std::vector<TapOutcome> outcomes;
    int dockAfter;
};

TEST(SolverModel, TapsFollowTheGamesRules) {
    using O = TapOutcome;
    // Two cases worth tracing. In the second, three blues go to the dock while the red bus waits;
    // the sixth tap fills the red bus, the blue bus arrives, takes all three from the dock and
    // leaves, so one tap wins and the dock ends at 0. In the spawner case the first blue goes to
    // the dock, then the queue read from its end gives three reds and two blues; the reds fill
    // their bus, and the last two blues join the first one on the next.
    const TapCase cases[] = {
        {"a bus takes three of its colour and the level is won",
         R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red"]})",
         PlayMode::Bus,
         7,
         {{0, 0}, {1, 0}, {2, 0}},
         {O::Playing, O::Playing, O::Won},
         0},
        {"the next bus boards its colour from the dock on arrival, fills, leaves and wins",
         R"({"width": 3, "height": 2, "grid": ["BBR", "BRR"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})",
         PlayMode::Bus,
         7,
         {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {2, 1}},
         {O::Playing, O::Playing, O::Playing, O::Playing, O::Playing, O::Won},
         0},
        {"a full dock while a bus waits loses",
         R"({"width": 3, "height": 2, "grid": ["BBB", "RRR"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})",
         PlayMode::Bus,
         3,
         {{0, 0}, {1, 0}, {2, 0}},
         {O::Playing, O::Playing, O::Lost},
         3},
        {"a passenger without a way out is refused",
         R"({"width": 2, "height": 2, "grid": ["#R", "RR"], "busSpawnQueue": ["Block_Red"]})",
         PlayMode::Bus,
         7,
         {{0, 1}},
         {O::Refused},
         0},
        {"a spawner releases its last entry first, into the cell just left",
         R"({"width": 1, "height": 3, "grid": ["B", "S", "."], "busSpawnQueue": ["Block_Red", "Block_Blue"],
             "spawnerData": [{"elementPosition": {"x": 0, "y": 1}, "direction": "Forward",
                              "spawnQueue": ["Block_Blue", "Block_Blue", "Block_Red", "Block_Red", "Block_Red"]}]})",
         PlayMode::Bus,
         7,
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
         {O::Playing, O::Playing, O::Playing, O::Playing, O::Playing, O::Won},
         0},
        {"dock-only: three of a kind pop and clear the level",
         R"({"width": 3, "height": 1, "grid": ["RBR"]})",
         PlayMode::DockOnly,
         7,
         {{0, 0}, {1, 0}, {2, 0}},
         {O::Playing, O::Playing, O::Playing},
         3},
        {"dock-only: a dock full without three of a kind loses",
         R"({"width": 3, "height": 1, "grid": ["RBG"]})",
         PlayMode::DockOnly,
         3,
         {{0, 0}, {1, 0}, {2, 0}},
         {O::Playing, O::Playing, O::Lost},
         3},
    };
    for (const TapCase& c : cases) {
        SolverModel model(Read(c.level), c.mode, c.slots);
        // Tap changes this state in place, so the outcomes depend on the order of the taps. Each
        // case starts from a new state.
        solve::SolverState state = model.Start();
        for (std::size_t i = 0; i < c.taps.size(); ++i)
            EXPECT_EQ(model.Tap(state, c.taps[i]), c.outcomes[i]) << c.name << ", tap " << i;
        EXPECT_EQ(state.dockCount, c.dockAfter) << c.name;
    }
}

// Buses are served in queue order. Three reds with red first match, and the blue bus behind may
// stay unused; with blue first they do not, since the red bus never gets its turn. Four reds for
// one bus leave one over. In dock-only mode each colour must come in threes, so the single blue of
// RRRB fails.
TEST(SolverModel, ColourCountsMustFillTheFirstBusesExactly) {
    const struct {
        const char* level;
        PlayMode mode;
        bool match;
    } cases[] = {
        {R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})", PlayMode::Bus,
         true},
        {R"({"width": 4, "height": 1, "grid": ["RRRR"], "busSpawnQueue": ["Block_Red"]})", PlayMode::Bus, false},
        {R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Blue", "Block_Red"]})", PlayMode::Bus,
         false},
        {R"({"width": 3, "height": 1, "grid": ["RRR"]})", PlayMode::DockOnly, true},
        {R"({"width": 4, "height": 1, "grid": ["RRRB"]})", PlayMode::DockOnly, false},
    };
    for (const auto& c : cases) {
        SolverModel model(Read(c.level), c.mode);
        EXPECT_EQ(model.ColourCountsMatch(), c.match) << c.level;
        solve::SolverSearch search(model);
        solve::SolveResult result = search.Solve();
        // On these small boards matching counts are also enough to win. That does not hold in
        // general: a board with matching counts can still fail for lack of slots or a way out.
        EXPECT_EQ(result.verdict == Verdict::Winnable, c.match) << c.level;
        if (!c.match) {
            EXPECT_EQ(result.Reason(), c.mode == PlayMode::Bus ? "colour counts do not match the bus queue"
                                                               : "colour counts do not come in threes");
        }
    }
}

TEST(SolverSearch, FindsTheOrderThatKeepsTheDockFromFillingAndNamesTheDeadEndOtherwise) {
    // The blues must wait until the red bus is gone; with two slots only one order survives.
    LevelData level =
        Read(R"({"width": 3, "height": 2, "grid": ["BRB", "RBR"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})");
    SolverModel roomy(level, PlayMode::Bus, 3);
    solve::SolverSearch search(roomy);
    solve::LevelReport report = search.Analyse(20);
    // The replay below needs a winning line, so the test stops here without one.
    ASSERT_EQ(report.best.verdict, Verdict::Winnable);
    // Three reds and three blues stand on the board, and the winning line has to tap each of them
    // once.
    EXPECT_EQ(report.best.line.size(), 6u);
    EXPECT_LE(report.sampledWins, report.sampledLines);
    solve::SolverState replay = roomy.Start();
    TapOutcome last = TapOutcome::Playing;
    // Plays the line again from a new state, so the search's claim is checked against the rules
    // themselves. Only the last outcome is kept, and it must be the win.
    for (ElementPosition cell : report.best.line) last = roomy.Tap(replay, cell);
    EXPECT_EQ(last, TapOutcome::Won);

    // With one slot the board is lost. Only the middle red can board at once; the other two stand
    // behind blues, so a blue has to go to the dock, and that one blue fills it while the red bus
    // still waits.
    SolverModel tight(level, PlayMode::Bus, 1);
    solve::SolverSearch none(tight);
    solve::SolveResult result = none.Solve();
    EXPECT_EQ(result.verdict, Verdict::Unwinnable);
    EXPECT_EQ(result.deadEnd, solve::DeadEnd::DockFull);
    EXPECT_NE(result.Reason().find("the dock is full while the Block_Red bus waits"), std::string::npos)
        << result.Reason();
}

}  // namespace
}  // namespace curbside

namespace curbside {
namespace {

// In each case the colour counts fit the buses, so the verdict has to come from the search and not
// from the count check. In the last case, tapping a blue first ends the game at tap 1, but the red
// at {2, 0} can board before it; the longest line is therefore 2 taps, and its end is the one to
// be named.
TEST(SolverSearch, NamesTheDeadEndOfTheLongestLine) {
    const struct {
        const char* level;
        int slots;
        solve::DeadEnd why;
        int taps;
    } cases[] = {
        // The blues stand behind a wall: the reds leave, then nothing can.
        {R"({"width": 3, "height": 3, "grid": ["RRR", "###", "BBB"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})", 7,
         solve::DeadEnd::Blocked, 3},
        // A spawner facing a wall never releases, so its passengers never come.
        {R"({"width": 3, "height": 2, "grid": ["RRR", "#S."], "busSpawnQueue": ["Block_Red", "Block_Blue"],
             "spawnerData": [{"elementPosition": {"x": 1, "y": 1}, "direction": "Left",
                              "spawnQueue": ["Block_Blue", "Block_Blue", "Block_Blue"]}]})",
         7, solve::DeadEnd::Blocked, 3},
        // The blue in front must go first and fills the only slot while the red bus waits.
        {R"({"width": 3, "height": 2, "grid": ["BBR", "RRB"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})", 1,
         solve::DeadEnd::DockFull, 2},
    };
    for (const auto& c : cases) {
        SolverModel model(Read(c.level), PlayMode::Bus, c.slots);
        solve::SolverSearch search(model);
        solve::SolveResult result = search.Solve();
        EXPECT_EQ(result.verdict, Verdict::Unwinnable) << c.level;
        EXPECT_EQ(result.deadEnd, c.why) << c.level << ": " << result.Reason();
        // The number of taps in the longest line: in the two blocked cases, the three reds that
        // leave before nothing more can move.
        EXPECT_EQ(result.deadEndTap, c.taps) << c.level << ": " << result.Reason();
    }
}

}  // namespace
}  // namespace curbside
