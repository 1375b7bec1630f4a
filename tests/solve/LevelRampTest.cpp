// The shipped levels, measured with the difficulty score: blocks of five that rise, no level past
// the tenth that a random line always wins, the last five the hardest, dock-only levels that
// press, and random picks only among the levels at least as hard as level 15.

#include "SolveTool.h"
#include "board/LevelFileReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace curbside {
namespace {

// Runs the solver over the levels listed in database.json, then checks six rules against the
// collected figures. MeasureShippedLevels adds one Measured per level in database order, and the
// rules depend on that order: index i is level i + 1. The rules read scores, wins and free slots
// by key from the solver's JSON, so none of them runs the solver again. A null dock is how they
// recognise a level that is not dock-only.
const std::filesystem::path LEVELS = std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / "levels";
constexpr std::size_t BLOCK = 5;
constexpr std::size_t FREE_FOR_ALL = 10;  // the first levels teach; a random line may win them
// Counted from 1, so the score that sets the floor is at index 14.
constexpr std::size_t RANDOMIZER_FLOOR_LEVEL = 15;
// Out of the 7 slots the solver is given, so even the best line has to fill at least 4 at its
// fullest.
constexpr int MOST_FREE_SLOTS_IN_DOCK_ONLY = 3;

struct Measured {
    std::string file;
    LevelData level;
    nlohmann::json bus;
    nlohmann::json dock;  // null unless the level is declared dock-only
};

using Levels = std::vector<Measured>;

Levels MeasureShippedLevels() {
    Levels levels;
    std::ifstream in(LEVELS / "database.json");
    const nlohmann::json database = nlohmann::json::parse(in);
    for (const auto& name : database["levels"]) {
        Measured m;
        m.file = name.get<std::string>();
        std::vector<LevelIssue> issues;
        // A failed read is reported but does not stop the loop: the level is still added, so the
        // levels after it keep their index.
        EXPECT_TRUE(LevelFileReader::ReadFile(LEVELS / m.file, m.level, issues)) << m.file;
        m.bus = solve::SolveTool::Figures(m.level, m.file, solve::PlayMode::Bus, 7);
        if (m.level.DockOnly()) m.dock = solve::SolveTool::Figures(m.level, m.file, solve::PlayMode::DockOnly, 7);
        levels.push_back(std::move(m));
    }
    return levels;
}

// Uses the bus figures even for dock-only levels. A missing score reads as 0.0, the easiest there
// is.
double Score(const Levels& levels, std::size_t i) {
    return levels[i].bus.value("score", 0.0);
}

void EveryLevelIsWonAndMeasured(const Levels& levels) {
    // A failed ASSERT returns from this function only; the caller still goes on to the next rule.
    ASSERT_EQ(levels.size(), 40u);
    for (const Measured& m : levels) {
        EXPECT_TRUE(m.bus["winnable"].get<bool>()) << m.file << " " << m.bus.dump();
        if (!m.dock.is_null()) {
            EXPECT_TRUE(m.dock["winnable"].get<bool>()) << m.file << " " << m.dock.dump();
        }
    }
}

void EachBlockOfFiveIsHarderThanTheOneBefore(const Levels& levels) {
    // Scores start at 0, so -1 lets a first block with a mean of 0 pass the strict comparison.
    double previous = -1.0;
    // Only full blocks are compared. Forty levels give starts 0, 5, up to 35; with 42, the last
    // two would not be looked at.
    for (std::size_t start = 0; start + BLOCK <= levels.size(); start += BLOCK) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + BLOCK; ++i) sum += Score(levels, i);
        // Comparing means lets a single level be easier than its neighbour, as long as its block
        // as a whole is harder than the last.
        const double mean = sum / BLOCK;
        EXPECT_GT(mean, previous) << "levels " << start + 1 << " to " << start + BLOCK;
        previous = mean;
    }
}

void NoLevelAfterTheTenthIsWonByEveryRandomLine(const Levels& levels) {
    // Starts at index 10, which is level 11. If both figures were missing, the defaults would
    // compare 0 < 0 and fail, so absent data cannot pass.
    for (std::size_t i = FREE_FOR_ALL; i < levels.size(); ++i)
        EXPECT_LT(levels[i].bus.value("sampledWins", 0), levels[i].bus.value("sampledLines", 0)) << levels[i].file;
}

void TheLastFiveAreTheHardestOfAll(const Levels& levels) {
    // The sizes are unsigned: with fewer than five levels, size() - BLOCK would wrap round to a
    // huge index.
    ASSERT_GT(levels.size(), BLOCK);
    double hardestBefore = 0.0;
    for (std::size_t i = 0; i + BLOCK < levels.size(); ++i) hardestBefore = std::max(hardestBefore, Score(levels, i));
    // With 40 levels, indices 35 to 39 must each beat the highest score of 0 to 34. They need not
    // rise among themselves.
    for (std::size_t i = levels.size() - BLOCK; i < levels.size(); ++i)
        EXPECT_GT(Score(levels, i), hardestBefore) << levels[i].file;
}

void DockOnlyLevelsKeepAtMostThreeSlotsFree(const Levels& levels) {
    int declared = 0;
    for (const Measured& m : levels) {
        if (m.dock.is_null()) continue;
        ++declared;
        // The default of 99 makes a missing freeSlots fail the limit.
        EXPECT_LE(m.dock.value("freeSlots", 99), MOST_FREE_SLOTS_IN_DOCK_ONLY) << m.file;
    }
    // Without this the rule would pass with nothing checked if no level were declared dock-only.
    EXPECT_GT(declared, 0);
}

void RandomPicksComeOnlyFromLevelsAtLeastAsHardAsLevelFifteen(const Levels& levels) {
    ASSERT_GE(levels.size(), RANDOMIZER_FLOOR_LEVEL);
    const double floor = Score(levels, RANDOMIZER_FLOOR_LEVEL - 1);
    int drawn = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Equality works both ways: an easier level that is flagged fails, and so does a level at
        // or above the floor that is not. Level 15 equals its own floor, so it must be flagged
        // too.
        EXPECT_EQ(levels[i].level.UseInRandomizer(), Score(levels, i) >= floor)
            << levels[i].file << " scores " << Score(levels, i) << ", level 15 " << floor;
        drawn += levels[i].level.UseInRandomizer() ? 1 : 0;
    }
    EXPECT_GT(drawn, 0);
}

// Measuring all forty takes seconds: done once, and every rule is checked on the one set.
TEST(LevelRamp, TheShippedLevelsRiseInBlocksAndPressInDockOnlyPlay) {
    const Levels levels = MeasureShippedLevels();
    const struct {
        const char* rule;
        void (*check)(const Levels&);
    } rules[] = {
        {"every level is won", EveryLevelIsWonAndMeasured},
        {"each block of five is harder than the one before", EachBlockOfFiveIsHarderThanTheOneBefore},
        {"no level after the tenth is won by every random line", NoLevelAfterTheTenthIsWonByEveryRandomLine},
        {"the last five are the hardest", TheLastFiveAreTheHardestOfAll},
        {"dock-only levels keep at most three slots free", DockOnlyLevelsKeepAtMostThreeSlotsFree},
        {"random picks only from levels at least as hard as level 15",
         RandomPicksComeOnlyFromLevelsAtLeastAsHardAsLevelFifteen},
    };
    for (const auto& r : rules) {
        // The checks sit in helper functions, so the trace adds the rule's name to each failure
        // they report.
        SCOPED_TRACE(r.rule);
        r.check(levels);
    }
}

}  // namespace
}  // namespace curbside
