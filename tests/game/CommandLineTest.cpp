/*
 * Checks the command-line parser and its help text without starting the game. Each parser test
 * hands ParseCommandLine a list of words, without the program's name, and reads the error and the
 * options it returns. An empty error means the line was accepted, so it is asserted before the
 * options are looked at; after a mistake the error names the culprit and the checked options stay
 * unset. The help tests compare the text of game::Usage with what the parser accepts and with its
 * own layout. The tests share no state, and most of them run a table of cases whose words are
 * printed on a failure.
 */
#include "game/CommandLine.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using game::ParseCommandLine;
using game::TAP_COORDINATE_LIMIT;
using game::TapCell;

namespace {

// Splits at line ends and drops them. A final line end adds no empty last line, and an empty text
// gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

// Flags and options with values are mixed in one line, so an option that took one word too many or
// too few would upset those after it. The tap "-1,0" also shows that a value may begin with a
// dash.
TEST(CommandLine, ReadsEveryOption) {
    auto r = ParseCommandLine({"--headless",
                               "--frames",
                               "120",
                               "--data-dir",
                               "/tmp/x",
                               "--seed",
                               "42",
                               "--save",
                               "--level",
                               "3",
                               "--tap",
                               "1,2",
                               "--tap",
                               "-1,0",
                               "--dock-only",
                               "--state-out",
                               "s.json",
                               "--window",
                               "720x1280",
                               "--screenshot",
                               "shot.png",
                               "--colour-marks",
                               "--settings-open",
                               "--no-ads-network",
                               "--page",
                               "complete",
                               "--dev"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.forceSave);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.level, 3);
    // A level and a level file exclude each other, so with --level given the file must stay empty.
    EXPECT_EQ(r.options.levelFile, "");
    // Taps add up in the order given, where a repeated option of another kind replaces its earlier
    // value.
    EXPECT_EQ(r.options.taps, (std::vector<TapCell>{{1, 2}, {-1, 0}}));
    EXPECT_TRUE(r.options.dockOnly);
    EXPECT_EQ(r.options.stateOut, "s.json");
    EXPECT_EQ(r.options.window, (game::WindowSize{720, 1280}));
    EXPECT_EQ(r.options.screenshot, "shot.png");
    EXPECT_TRUE(r.options.colourMarks);
    EXPECT_TRUE(r.options.settingsOpen);
    EXPECT_TRUE(r.options.noAdsNetwork);
    EXPECT_EQ(r.options.page, "complete");
    EXPECT_TRUE(r.options.dev);
    // Neither flag was on the line, so both must still be off after all the others were read.
    EXPECT_FALSE(r.options.help);
    EXPECT_FALSE(r.options.version);
}

TEST(CommandLine, AnEmptyLineLeavesEveryChoiceToTheGame) {
    auto r = ParseCommandLine({});
    ASSERT_EQ(r.error, "");
    // Having no value is different from any number: it tells the game that the player made no
    // choice. The same holds for the frames and the seed below.
    EXPECT_FALSE(r.options.level.has_value());
    EXPECT_EQ(r.options.levelFile, "");
    EXPECT_TRUE(r.options.taps.empty());
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_FALSE(r.options.dockOnly);
    EXPECT_EQ(r.options.stateOut, "");
    // Unlike the level or the seed, the window has a fixed default size and is not left open.
    EXPECT_EQ(r.options.window, (game::WindowSize{540, 960}));
    EXPECT_EQ(r.options.screenshot, "");
    EXPECT_FALSE(r.options.colourMarks);
    EXPECT_FALSE(r.options.settingsOpen);
    EXPECT_FALSE(r.options.noAdsNetwork);
    EXPECT_EQ(r.options.page, "");
    EXPECT_FALSE(r.options.dev);
}

TEST(CommandLine, ReadsTheWindowSizeWithinItsBounds) {
    struct Case {
        std::vector<std::string> args;
        game::WindowSize size;
    };
    // Taken from the header's constants, so the edge cases move along when the bounds change.
    const std::string min = std::to_string(game::WINDOW_SIDE_MIN), max = std::to_string(game::WINDOW_SIDE_MAX);
    // Both bounds are themselves allowed, for width and height alike. A capital X separates as
    // well as a small one, the value may follow an equals sign, and of two sizes the later one
    // counts.
    const Case cases[] = {
        {{"--window", "540x960"}, {540, 960}},
        {{"--window", "1080X1920"}, {1080, 1920}},
        {{"--window=" + min + "x" + max}, {game::WINDOW_SIDE_MIN, game::WINDOW_SIDE_MAX}},
        {{"--window", max + "x" + min}, {game::WINDOW_SIDE_MAX, game::WINDOW_SIDE_MIN}},
        {{"--window", "300x400", "--window", "600x800"}, {600, 800}},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "") << c.args.back();
        EXPECT_EQ(r.options.window, c.size) << c.args.back();
    }
}

// The parser neither prints nor quits on these; it sets a flag and reads the rest of the line as
// usual, which is why headless is set as well.
TEST(CommandLine, HelpAndVersionAreFlagsForMainToActOn) {
    for (const char* help : {"--help", "-h"}) {
        auto r = ParseCommandLine({"--headless", help});
        ASSERT_EQ(r.error, "") << help;
        EXPECT_TRUE(r.options.help) << help;
        EXPECT_TRUE(r.options.headless) << help;
    }
    auto v = ParseCommandLine({"--version"});
    ASSERT_EQ(v.error, "");
    EXPECT_TRUE(v.options.version);
}

TEST(CommandLine, ReadsTheLevelChoicesAndTheTapsInOrder) {
    // The largest coordinate still accepted, in both directions; the test of rejected lines takes
    // the values one step beyond it.
    const int far = TAP_COORDINATE_LIMIT;
    struct Case {
        std::vector<std::string> args;
        // No value means that the line asked for no level, as in the cases with a level file or
        // with taps alone.
        std::optional<int> level;
        std::string levelFile;
        std::vector<TapCell> taps;
    };
    // "-0" reads as plain 0. The cell (2, 1) tapped twice stays in the list twice, since tapping a
    // cell again is a step of its own. A level between two taps does not disturb their order.
    const Case cases[] = {
        {{"--level", "1"}, 1, "", {}},
        {{"--level", "250"}, 250, "", {}},
        {{"--level=7"}, 7, "", {}},
        {{"--level", "4", "--level", "9"}, 9, "", {}},  // the later value wins, as for every other option
        {{"--level-file", "levels/try.json"}, std::nullopt, "levels/try.json", {}},
        {{"--level-file=my level.json"}, std::nullopt, "my level.json", {}},
        {{"--tap", "3,4"}, std::nullopt, "", {{3, 4}}},
        {{"--tap", "-1,-2"}, std::nullopt, "", {{-1, -2}}},  // off the board: the game reports it
        {{"--tap=0,-0"}, std::nullopt, "", {{0, 0}}},
        {{"--tap", std::to_string(-far) + "," + std::to_string(far)}, std::nullopt, "", {{-far, far}}},
        {{"--tap", "2,1", "--tap", "1,2", "--tap", "2,1"}, std::nullopt, "", {{2, 1}, {1, 2}, {2, 1}}},
        {{"--tap", "5,6", "--level", "2", "--tap", "0,0"}, 2, "", {{5, 6}, {0, 0}}},
        {{"--level-file", "a.json", "--tap", "1,1"}, std::nullopt, "a.json", {{1, 1}}},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "") << c.args.front();
        EXPECT_EQ(r.options.level, c.level) << c.args.front();
        EXPECT_EQ(r.options.levelFile, c.levelFile) << c.args.front();
        EXPECT_EQ(r.options.taps, c.taps) << c.args.front();
    }
}

// A word is refused as a value only when it is one of the parser's own options. "-data" and
// "--not-an-option" are not, so they pass as names, and so does a single "-".
TEST(CommandLine, AValueThatOnlyLooksLikeAnOptionIsTaken) {
    struct Case {
        std::vector<std::string> args;
        std::string dataDir;
        std::string stateOut;
    };
    const Case cases[] = {
        {{"--data-dir", "./--headless"}, "./--headless", ""},
        {{"--data-dir", "-data"}, "-data", ""},
        {{"--state-out", "--not-an-option"}, "", "--not-an-option"},
        {{"--state-out=-"}, "", "-"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "") << c.args.back();
        EXPECT_EQ(r.options.dataDir, c.dataDir) << c.args.back();
        EXPECT_EQ(r.options.stateOut, c.stateOut) << c.args.back();
        // The word "--headless" inside "./--headless" must not switch the flag on as well.
        EXPECT_FALSE(r.options.headless) << c.args.back();
    }
}

TEST(CommandLine, RejectsWhatItCannotUseNamingTheCulprit) {
    // The first coordinates outside the allowed range, one on each side.
    const std::string justBeyond = std::to_string(TAP_COORDINATE_LIMIT + 1);
    const std::string justBelow = std::to_string(-TAP_COORDINATE_LIMIT - 1);
    struct Case {
        std::vector<std::string> args;
        // Each of these must occur in the error text. A value is expected between apostrophes, so
        // blanks and empty values can be seen in the message, as in ' 1,2' and ''.
        std::vector<std::string> mentions;
    };
    // The word "missing" is expected when an option ends the line; when another option follows,
    // that one is quoted as the bad value. For "--level=2" the message quotes just the part before
    // the equals sign. Numbers must be plain digits, with a minus sign where negatives are
    // allowed: "+2", "0x10" and "1.5" all fail. 99999999999 is too large for a 32-bit int and must
    // be refused, not cut down. Options that exclude each other are both named, in either order.
    const Case cases[] = {
        {{"--bogus"}, {"--bogus"}},
        {{"--page"}, {"--page", "missing"}},
        {{"--page", "shop"}, {"--page", "'shop'"}},
        {{"--page", "Menu"}, {"--page", "'Menu'"}},
        {{"--page", "--dev"}, {"--page", "'--dev'"}},
        {{"--frames"}, {"--frames", "missing"}},
        {{"--frames", "ten"}, {"--frames", "'ten'"}},
        {{"--frames", "-3"}, {"--frames", "'-3'"}},
        {{"--frames", "0x10"}, {"--frames", "'0x10'"}},
        {{"--frames", "x", "--frames", "5"}, {"--frames", "'x'"}},  // a later good value does not hide it
        {{"--seed", "1.5"}, {"--seed", "'1.5'"}},
        {{"--seed", "-1"}, {"--seed", "'-1'"}},
        {{"--data-dir", ""}, {"--data-dir"}},
        // A value option followed by another of the line's options lacks its value: no folder named "--headless".
        {{"--data-dir", "--headless"}, {"--data-dir", "'--headless'"}},
        {{"--data-dir", "--headless", "--frames", "5"}, {"--data-dir", "'--headless'"}},
        {{"--data-dir=--save"}, {"--data-dir", "'--save'"}},
        {{"--data-dir", "-h"}, {"--data-dir", "'-h'"}},
        {{"--state-out", "--level=2"}, {"--state-out", "'--level'"}},
        {{"--level-file", "--dock-only"}, {"--level-file", "'--dock-only'"}},
        {{"--frames", "--seed", "4"}, {"--frames", "'--seed'"}},
        {{"headless"}, {"headless"}},
        {{"--level"}, {"--level", "missing"}},
        {{"--level", "0"}, {"--level", "'0'"}},
        {{"--level", "-1"}, {"--level", "'-1'"}},
        {{"--level", "two"}, {"--level", "'two'"}},
        {{"--level", "1.5"}, {"--level", "'1.5'"}},
        {{"--level", "+2"}, {"--level", "'+2'"}},
        {{"--level", "99999999999"}, {"--level", "'99999999999'"}},
        {{"--level-file"}, {"--level-file", "missing"}},
        {{"--level-file", ""}, {"--level-file"}},
        {{"--level-file="}, {"--level-file"}},
        {{"--state-out"}, {"--state-out", "missing"}},
        {{"--state-out", ""}, {"--state-out"}},
        {{"--tap"}, {"--tap", "missing"}},
        {{"--tap", ""}, {"--tap", "''"}},
        {{"--tap", "1;2"}, {"--tap", "'1;2'"}},
        {{"--tap", "1"}, {"--tap", "'1'"}},
        {{"--tap", "1,2,3"}, {"--tap", "'1,2,3'"}},
        {{"--tap", " 1,2"}, {"--tap", "' 1,2'"}},
        {{"--tap", "1, 2"}, {"--tap", "'1, 2'"}},
        {{"--tap", "1 ,2"}, {"--tap", "'1 ,2'"}},
        {{"--tap", "+1,2"}, {"--tap", "'+1,2'"}},
        {{"--tap", "1,"}, {"--tap", "'1,'"}},
        {{"--tap", ",2"}, {"--tap", "',2'"}},
        {{"--tap", "a,b"}, {"--tap", "'a,b'"}},
        {{"--tap", "1.5,2"}, {"--tap", "'1.5,2'"}},
        {{"--tap", justBeyond + ",0"}, {"--tap", justBeyond}},
        {{"--tap", "0," + justBelow}, {"--tap", justBelow}},
        {{"--tap", "99999999999,0"}, {"--tap", "'99999999999,0'"}},
        {{"--tap", "1,2", "--tap", "x,y"}, {"--tap", "'x,y'"}},
        {{"--tap", "1,2", "3,4"}, {"'3,4'"}},  // one cell per --tap
        {{"--level", "2", "--level-file", "a.json"}, {"--level", "--level-file"}},
        {{"--level-file", "a.json", "--level", "2"}, {"--level", "--level-file"}},
        {{"--help", "--bogus"}, {"--bogus"}},  // help does not hide a mistake
        {{"--window"}, {"--window", "missing"}},
        {{"--window", "540"}, {"--window", "'540'"}},
        {{"--window", "540x"}, {"--window", "'540x'"}},
        {{"--window", "x960"}, {"--window", "'x960'"}},
        {{"--window", "99x960"}, {"--window", "'99x960'"}},
        {{"--window", "540x10001"}, {"--window", "'540x10001'"}},
        {{"--window", "-540x960"}, {"--window", "'-540x960'"}},
        {{"--window", "+540x960"}, {"--window", "'+540x960'"}},
        {{"--window", "540 x 960"}, {"--window", "'540 x 960'"}},
        {{"--window", "540x960x2"}, {"--window", "'540x960x2'"}},
        {{"--window", "540,960"}, {"--window", "'540,960'"}},
        {{"--window", "99999999999x960"}, {"--window", "'99999999999x960'"}},
        {{"--autoplay", "--levels", "3-1"}, {"--levels", "'3-1'"}},
        {{"--autoplay", "--levels", "0-2"}, {"--levels", "'0-2'"}},
        {{"--autoplay", "--levels", "2"}, {"--levels", "'2'"}},
        {{"--levels", "1-2"}, {"--levels", "--autoplay"}},
        {{"--autoplay", "--levels", "1-2", "--level", "1"}, {"--levels", "--level"}},
        {{"--autoplay", "--level-file", "a.json"}, {"--autoplay", "--level-file"}},
        {{"--screenshot"}, {"--screenshot", "missing"}},
        {{"--screenshot", ""}, {"--screenshot"}},
        {{"--screenshot", "--headless"}, {"--screenshot", "'--headless'"}},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        ASSERT_NE(r.error, "") << c.args.front();
        for (const std::string& m : c.mentions) EXPECT_NE(r.error.find(m), std::string::npos) << r.error;
        // The case "--tap 1,2 --tap x,y" has read a good tap before it fails, and that tap must be
        // gone too.
        EXPECT_TRUE(r.options.taps.empty()) << r.error;  // a line with a mistake sets nothing
        EXPECT_FALSE(r.options.level.has_value()) << r.error;
        // For "--help --bogus" the flag must be off, or a caller looking at it first would print
        // the help and pass over the mistake.
        EXPECT_FALSE(r.options.help) << r.error;
    }
}

TEST(CommandLine, HelpListsEveryOptionTheParserTakes) {
    struct Case {
        std::string synopsis;  // as the help shows it
        // A complete line the parser must accept by itself. For that reason --levels comes with
        // --autoplay, without which it is refused.
        std::vector<std::string> sample;
        // Has to stand on the same line as the option. The beginning is enough, as with
        // --screenshot, whose text goes on after "write".
        std::string description;
    };
    const Case cases[] = {
        {"--help", {"--help"}, "print this help"},
        {"--version", {"--version"}, "print the version"},
        {"--data-dir DIR", {"--data-dir", "/tmp/x"}, "keep the save and preferences in DIR"},
        {"--headless", {"--headless"}, "run without a window"},
        {"--frames N", {"--frames", "1"}, "run N frames of 1/60 s, then quit cleanly"},
        {"--seed N", {"--seed", "1"}, "seed the game's random source"},
        {"--save", {"--save"}, "save the game when quitting, even if nothing changed"},
        {"--level N", {"--level", "1"}, "start at level N (1 is the first level)"},
        {"--level-file FILE", {"--level-file", "a.json"}, "play this level file (a play-test: the game stays on it)"},
        {"--tap X,Y", {"--tap", "1,1"}, "once everything has settled, tap the passenger at cell (X, Y); repeatable"},
        {"--dock-only", {"--dock-only"}, "play without buses"},
        {"--state-out FILE", {"--state-out", "s.json"}, "at quit, write the level's state to FILE as JSON"},
        {"--window WxH", {"--window", "540x960"}, "open the window W x H points large"},
        {"--screenshot FILE", {"--screenshot", "a.png"}, "after the frames (--frames, default 30) write"},
        {"--colour-marks", {"--colour-marks"}, "draw each colour's shape on passengers and buses"},
        {"--autoplay", {"--autoplay"}, "the game plays itself, tapping the solver's winning line"},
        {"--levels A-B", {"--autoplay", "--levels", "1-3"}, "with --autoplay: play levels A to B"},
    };
    const std::string usage = game::Usage();
    const std::vector<std::string> lines = Lines(usage);
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 looks at the start of the line only, so this asks whether the line
    // begins with the text.
    EXPECT_EQ(lines.front().rfind("usage: curbside [--help] [--version] ", 0), 0u) << lines.front();
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.sample).error, "") << c.synopsis;
        // The usage part shows each option in square brackets, as one that may be left out.
        EXPECT_NE(usage.find("[" + c.synopsis + "]"), std::string::npos) << c.synopsis;
        bool listed = false;
        for (const std::string& line : lines) {
            // Two spaces and a dash mark an option's own line, which keeps the usage part at the
            // top from counting. The space after the synopsis makes sure that it ends there and is
            // not the beginning of a longer word.
            bool names = line.find(c.synopsis + " ") != std::string::npos && line.rfind("  -", 0) == 0;
            listed = listed || (names && line.find(c.description) != std::string::npos);
        }
        EXPECT_TRUE(listed) << c.synopsis << "\n" << usage;
    }
    EXPECT_NE(usage.find("[--tap X,Y]..."), std::string::npos) << "a repeatable option says so";
}

// Collects the column where each description starts; when all are aligned the set holds a single
// number.
TEST(CommandLine, HelpAlignsTheDescriptions) {
    std::set<std::size_t> columns;
    std::size_t optionLines = 0;
    for (const std::string& line : Lines(game::Usage())) {
        std::size_t text = line.find_first_not_of(' ');
        // The usage part may run over several lines, and those after the first begin with a
        // bracket. They have no description and are left out.
        bool synopsis = line.rfind("usage: ", 0) == 0 || line[text] == '[';
        if (synopsis) continue;
        if (line.rfind("  -", 0) == 0) {
            ++optionLines;
            // Starts behind the two-space indent and looks for the next double space, since a
            // single one may belong to the option, as in "--seed N". In "  --seed N  text" the gap
            // is at 10 and the description at 12.
            std::size_t gap = line.find("  ", 2);
            ASSERT_NE(gap, std::string::npos) << line;
            columns.insert(line.find_first_not_of(' ', gap));
        } else {
            columns.insert(text);  // a description's second line
        }
    }
    // Has to be changed together with the help whenever an option line is added or taken away. It
    // also keeps the column check from passing on a help text whose lines were not recognised.
    EXPECT_EQ(optionLines, 26u);
    EXPECT_EQ(columns.size(), 1u);
}

TEST(CommandLine, AutoplayTakesARangeOfLevels) {
    auto all = ParseCommandLine({"--headless", "--autoplay"});
    ASSERT_EQ(all.error, "");
    EXPECT_TRUE(all.options.autoplay);
    // Autoplay without a range is allowed; which levels to play is then left to the game.
    EXPECT_FALSE(all.options.levels.has_value());
    auto some = ParseCommandLine({"--autoplay", "--levels", "3-12"});
    ASSERT_EQ(some.error, "");
    // Must hold before the range is read below, because reading an empty optional is undefined.
    ASSERT_TRUE(some.options.levels.has_value());
    // Both numbers are levels of the range, so "7-7" below means one level and is not an empty
    // range.
    EXPECT_EQ(*some.options.levels, (game::LevelRange{3, 12}));
    auto one = ParseCommandLine({"--autoplay", "--levels=7-7"});
    ASSERT_EQ(one.error, "");
    EXPECT_EQ(*one.options.levels, (game::LevelRange{7, 7}));
}
