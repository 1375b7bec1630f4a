// The difficulty figures on boards small enough to work out by hand, the score's formula, and
// the --json document.

#include "DifficultyScore.h"
#include "SolveTool.h"
#include "SolverSearch.h"
#include "board/LevelFileReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace curbside {
namespace {

using solve::DifficultyFigures;
using solve::DifficultyScore;
using solve::LevelReport;
using solve::PlayMode;
using solve::SolverModel;
using solve::SolverSearch;

LevelData Level(const std::string& text) {
    LevelData level;
    std::vector<LevelIssue> issues;
    EXPECT_TRUE(LevelFileReader::ReadText(text, "fixture.json", level, issues)) << text;
    return level;
}

struct FigureCase {
    const char* name;
    std::string level;
    int slots;
    int freeSlots;
    int firstTaps;
    int winningFirstTaps;
    int sampledWins;  // of 100, -1 when not known by hand
    int deadEnds;     // -1 when not known by hand
};

void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << c.name;
}

const FigureCase FIGURE_CASES[] = {
    // Three reds for the red bus by the exit: whatever the order, every tap boards.
    {"ThreeRedsOneBus", R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red"]})", 7, 7, 3, 3,
     100, 0},
    // The red bus comes first and the dock holds no one (one slot: one passenger waiting loses):
    // only a red first tap goes on, three of six.
    {"BluesMustWait", R"({"width": 6, "height": 1, "grid": ["RRRBBB"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})",
     1, 1, 6, 3, -1, -1},
    // With room for one waiting blue, the best line still never needs it: all reds first.
    {"RoomForOne", R"({"width": 6, "height": 1, "grid": ["RRRBBB"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})", 2,
     2, 6, 6, -1, -1},
    // The blue bus comes first, but the blues stand behind the reds in one column: the three reds
    // must wait in the dock, so the best line keeps 7 - 3 = 4 free; every line is that line.
    {"ColumnInTheWrongOrder",
     R"({"width": 1, "height": 6, "grid": ["R", "R", "R", "B", "B", "B"], "busSpawnQueue": ["Block_Blue", "Block_Red"]})",
     7, 4, 1, 1, 100, 0},
    // One slot, a red bus, and a blue, a red and a green by the exit: every line loses, in one of
    // four ends (the blue or the green first, or either after the red).
    {"FourWaysToLose", R"({"width": 3, "height": 1, "grid": ["BRG"], "busSpawnQueue": ["Block_Red"]})", 1, 0, 0, 0, 0,
     4},
};

class DifficultyFiguresTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(DifficultyFiguresTest, MatchTheHandCount) {
    const FigureCase& c = GetParam();
    const LevelData level = Level(c.level);
    SolverModel model(level, PlayMode::Bus, c.slots);
    SolverSearch search(model);
    const LevelReport report = search.Analyse();
    if (c.firstTaps > 0) {
        ASSERT_EQ(report.best.verdict, solve::Verdict::Winnable);
        EXPECT_EQ(report.FreeSlots(c.slots), c.freeSlots);
        EXPECT_EQ(report.firstTaps, c.firstTaps);
        EXPECT_EQ(report.winningFirstTaps, c.winningFirstTaps);
        EXPECT_TRUE(report.firstTapsExact);
    }
    const solve::SampleStats sampled = search.Sample(100, SolverSearch::SAMPLE_SEED);
    EXPECT_EQ(sampled.wins, report.sampledWins);
    if (c.sampledWins >= 0) {
        EXPECT_EQ(sampled.wins, c.sampledWins);
    }
    if (c.deadEnds >= 0) {
        EXPECT_EQ(sampled.deadEnds, c.deadEnds);
    }
    EXPECT_EQ(sampled.deadEnds, report.deadEnds);
    EXPECT_LE(sampled.deadEnds, 100 - sampled.wins);
}

INSTANTIATE_TEST_SUITE_P(Boards, DifficultyFiguresTest, ::testing::ValuesIn(FIGURE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A random line on "BluesMustWait" wins only when its first three taps are the reds: 1 in 20.
TEST(DifficultyFigures, SampledWinsFollowTheOddsOfARandomLine) {
    const LevelData level =
        Level(R"({"width": 6, "height": 1, "grid": ["RRRBBB"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})");
    SolverModel model(level, PlayMode::Bus, 1);
    SolverSearch search(model);
    const solve::SampleStats sampled = search.Sample(4000, 7);
    EXPECT_NEAR(sampled.wins / 4000.0, 1.0 / 20.0, 0.015);
    // The same seed, the same figures.
    EXPECT_EQ(search.Sample(4000, 7).wins, sampled.wins);
}

struct ScoreCase {
    DifficultyFigures figures;
    int slots;
    double score;
};

TEST(DifficultyScore, WeighsTheFourFigures) {
    const ScoreCase cases[] = {
        // Nothing can go wrong.
        {{7, 1.0, 1.0, 0, 100}, 7, 0.0},
        // The best line fills the dock to one short of the loss; nothing else.
        {{1, 1.0, 1.0, 0, 100}, 7, 30.0},
        // 4 of 6 slots used: 20; three lines in four lose: 30; half the first taps trap: 10.
        {{3, 0.25, 0.5, 0, 100}, 7, 60.0},
        // Every one of 100 lines ends in a dead end of its own: the last 10.
        {{3, 0.25, 0.5, 100, 100}, 7, 70.0},
        // 7 dead ends of 100 lines: log2(8) / log2(101) = 0.4506 of 10.
        {{7, 1.0, 1.0, 7, 100}, 7, 4.5},
        // The hardest there is.
        {{1, 0.0, 0.0, 100, 100}, 7, 100.0},
    };
    for (const ScoreCase& c : cases)
        EXPECT_DOUBLE_EQ(DifficultyScore::Score(c.figures, c.slots), c.score)
            << c.figures.freeSlots << " " << c.figures.winShare << " " << c.figures.firstTapWinShare;
}

TEST(DifficultyScore, JsonGivesEveryLevelsFiguresAndTheLinesStayAsTheyWere) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "curbside-difficulty-fixture.json";
    std::ofstream(file) << R"({"width": 1, "height": 6, "grid": ["R", "R", "R", "B", "B", "B"],
                               "busSpawnQueue": ["Block_Blue", "Block_Red"], "dockOnly": true})";
    std::ostringstream out, err;
    ASSERT_EQ(solve::SolveTool::Run({file.string(), "--mode", "both", "--json"}, out, err), 0) << err.str();
    const nlohmann::json doc = nlohmann::json::parse(out.str());
    ASSERT_EQ(doc["levels"].size(), 2u) << out.str();
    const nlohmann::json& bus = doc["levels"][0];
    EXPECT_EQ(bus["file"], "curbside-difficulty-fixture.json");
    EXPECT_EQ(bus["mode"], "bus");
    EXPECT_EQ(bus["freeSlots"], 4);
    EXPECT_EQ(bus["winShare"], 1.0);
    EXPECT_EQ(bus["firstTapWinShare"], 1.0);
    EXPECT_EQ(bus["deadEnds"], 0);
    // 3 of 6 slots: 15.
    EXPECT_DOUBLE_EQ(bus["score"].get<double>(), 15.0);
    // Dock-only: three reds pop, then three blues; the dock holds two at most.
    EXPECT_EQ(doc["levels"][1]["mode"], "dock");
    EXPECT_EQ(doc["levels"][1]["freeSlots"], 5);
    std::ostringstream lines;
    ASSERT_EQ(solve::SolveTool::Run({file.string()}, lines, err), 0);
    EXPECT_EQ(lines.str().rfind("curbside-difficulty-fixture.json bus: wins with 6 taps: (0:0) (0:1) (0:2) (0:3) (0:4) "
                                "(0:5) | sampled wins 100/100",
                                0),
              0u)
        << lines.str();
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace curbside
