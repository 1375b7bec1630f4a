// The scripted player's options: --tap, --press and --use collected into one script in the
// order they stand, and --tap-gap, the pace of a fast player.

#include "game/CommandLine.h"

#include <gtest/gtest.h>

using game::ParseCommandLine;
using game::ScriptStep;

namespace {

// The button name stays empty, so an expected tap carries a cell and nothing else.
ScriptStep Tap(int x, int y) {
    return {ScriptStep::Kind::Tap, {x, y}, {}};
}
// Stands for both --press and --use in the expected scripts: a power-up has no step kind of its
// own here, so "--use hint" is expected as a press of PowerUpButton_Hint.
ScriptStep Press(const std::string& button) {
    return {ScriptStep::Kind::Press, {}, button};
}

}  // namespace

// The expected scripts mix the spellings "--tap 1,2" and "--tap=1,0", which must give the same
// kind of step. Steps are compared as a whole list, so a lost, added or swapped one fails.
TEST(ScriptCommandLine, TapsPressesAndUsesKeepTheOrderOfTheLine) {
    struct Case {
        std::vector<std::string> args;
        std::vector<ScriptStep> script;
    };
    const Case cases[] = {
        {{}, {}},
        {{"--tap", "1,2"}, {Tap(1, 2)}},
        {{"--press", "Play", "--tap", "0,0", "--press", "NoThanks"}, {Press("Play"), Tap(0, 0), Press("NoThanks")}},
        {{"--tap", "0,0", "--use", "hint", "--tap=1,0", "--use=undo", "--use", "shuffle"},
         {Tap(0, 0), Press("PowerUpButton_Hint"), Tap(1, 0), Press("PowerUpButton_Undo"),
          Press("PowerUpButton_Shuffle")}},
        // Other options in between change nothing of the order.
        {{"--use", "undo", "--headless", "--tap", "2,2", "--level", "3", "--press", "Replay"},
         {Press("PowerUpButton_Undo"), Tap(2, 2), Press("Replay")}},
        // A name is taken as it stands, even one that looks like a cell.
        {{"--press", "1,1", "--press", "Play Again"}, {Press("1,1"), Press("Play Again")}},
    };
    // The arguments are the options alone; no program name stands in front of them.
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "") << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.options.script, c.script) << ::testing::PrintToString(c.args);
        // None of these lines gives --tap-gap, so the option has to stay unset instead of holding
        // a default number.
        EXPECT_FALSE(r.options.tapGap.has_value());
    }
}

// Accepted gaps run from 1 to TAP_GAP_LIMIT, both ends included, and a repeated option keeps its
// last value: 4 and then 2 gives 2. An option that follows is not taken as the value, so
// "--tap-gap --tap 1,1" is refused as a whole.
TEST(ScriptCommandLine, TheTapGapIsAWholeNumberOfFrames) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> gap;  // none: refused
    };
    // Made from the constant, so that the cases at the edge move along when the limit changes.
    const std::string limit = std::to_string(game::TAP_GAP_LIMIT);
    const Case cases[] = {
        {{"--tap-gap", "1"}, 1},
        {{"--tap-gap=12"}, 12},
        {{"--tap-gap", limit}, game::TAP_GAP_LIMIT},
        {{"--tap-gap", "4", "--tap-gap", "2"}, 2},
        {{"--tap-gap", "0"}, std::nullopt},
        {{"--tap-gap", "-1"}, std::nullopt},
        {{"--tap-gap", "1.5"}, std::nullopt},
        {{"--tap-gap", "fast"}, std::nullopt},
        {{"--tap-gap", std::to_string(game::TAP_GAP_LIMIT + 1)}, std::nullopt},
        {{"--tap-gap"}, std::nullopt},
        {{"--tap-gap", "--tap", "1,1"}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        if (c.gap) {
            ASSERT_EQ(r.error, "") << ::testing::PrintToString(c.args);
            EXPECT_EQ(r.options.tapGap, c.gap);
        } else {
            EXPECT_NE(r.error.find("--tap-gap"), std::string::npos) << r.error;
            // The last case also holds a complete --tap 1,1, which must not survive the refusal.
            EXPECT_TRUE(r.options.script.empty());
        }
    }
}

// Power-up names are matched with their case: "hint" is accepted in the test of the order above,
// "Hint" is refused here.
TEST(ScriptCommandLine, AUseNamesOneOfThePowerUpsAndAPressNamesSomething) {
    struct Case {
        std::vector<std::string> args;
        // Pieces of the error text; each may stand anywhere in it, in any order.
        std::vector<std::string> mentions;
    };
    // In the last case --tap 0,0 is read without a mistake before --use boost fails, so the empty
    // script expected below shows that earlier steps are dropped too.
    const Case cases[] = {
        {{"--use", "magnet"}, {"--use", "'magnet'", "hint, shuffle, undo"}},
        {{"--use", "Hint"}, {"--use", "'Hint'"}},
        {{"--use"}, {"--use", "missing"}},
        {{"--press", ""}, {"--press", "name"}},
        {{"--press"}, {"--press", "missing"}},
        {{"--press", "--headless"}, {"--press", "'--headless'"}},
        {{"--tap", "0,0", "--use", "boost"}, {"--use", "'boost'"}},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        ASSERT_NE(r.error, "") << ::testing::PrintToString(c.args);
        for (const std::string& m : c.mentions) EXPECT_NE(r.error.find(m), std::string::npos) << r.error;
        EXPECT_TRUE(r.options.script.empty()) << r.error;  // a line with a mistake sets nothing
    }
}

TEST(ScriptCommandLine, HelpListsTheScriptOptions) {
    const std::string usage = game::Usage();
    for (const char* entry : {"[--press NAME]...", "[--use POWERUP]...", "[--tap-gap N]"})
        EXPECT_NE(usage.find(entry), std::string::npos) << entry << "\n" << usage;
    // The two spaces in front and the one behind tie the match to the option's own line in the
    // list; the bracketed entry of the synopsis cannot satisfy it.
    for (const char* line : {"  --press NAME ", "  --use POWERUP ", "  --tap-gap N "})
        EXPECT_NE(usage.find(line), std::string::npos) << line << "\n" << usage;
}
