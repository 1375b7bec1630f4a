// Runs the real executable as a user would.

#include "WorkedExample.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
    // Is -1 when the command could not be started or did not exit normally.
    int exitCode;
    std::string output;  // stdout and stderr together
};

// Declared ahead because the two helpers below call it before its definition.
Result RunCommand(const std::string& command);

// The extra environment stands after the SDL settings. The shell lets the later of two assignments
// win, so a test can replace the dummy audio driver with another.
Result RunGame(const std::string& args, const std::string& environment = "") {
    return RunCommand("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen " + environment + " " + CURBSIDE_EXE + " " +
                      args);
}

// Names the stream to keep, not the one to discard.
enum class Stream { Out, Err };

// Only one of the game's streams: the other is thrown away, so a test sees where each text goes.
Result RunGameStream(const std::string& args, Stream keep) {
    // Keeping one stream means sending the other to the null device, hence the crossed numbers.
    std::string discard = keep == Stream::Out ? " 2>/dev/null" : " 1>/dev/null";
    // The parentheses are needed because RunCommand appends "2>&1". Without them "1>/dev/null
    // 2>&1" would send the errors to the null device as well, and "2>/dev/null 2>&1" would bring
    // them back into the output. Inside the group the discarding is done before the streams are
    // joined.
    return RunCommand("(SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen " + std::string(CURBSIDE_EXE) + " " + args +
                      discard + ")");
}

Result RunCommand(const std::string& commandLine) {
    std::string command = commandLine + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    // pclose waits for the command to end and gives its status, so when this function returns the
    // files the game wrote are complete.
    int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::filesystem::path FreshDir() {
    std::random_device rd;
    auto p = std::filesystem::temp_directory_path() / ("curbside-exe-" + std::to_string(rd()));
    // Clears a leftover of the same name; a path that does not exist is no error. The folder is
    // not created, so a test that puts files into it has to do that first.
    std::filesystem::remove_all(p);
    return p;
}

}  // namespace

TEST(Executable, HeadlessRunQuitsCleanlyAndLeavesValidPreferences) {
    auto dir = FreshDir();
    Result r = RunGame("--headless --frames 120 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir / "prefs.json");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off a broken text gives a discarded value, which is not an object, so
    // the check fails with the text in its message.
    EXPECT_TRUE(nlohmann::json::parse(text.str(), nullptr, false).is_object()) << text.str();
    std::filesystem::remove_all(dir);
}

TEST(Executable, UnknownFlagExitsTwoNamingIt) {
    Result r = RunGame("--bogus");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--bogus"), std::string::npos);
    EXPECT_NE(r.output.find("usage:"), std::string::npos);
}

TEST(Executable, AnUnusableDataFolderExitsOneNamingThePath) {
    auto dir = FreshDir();
    std::filesystem::create_directories(dir);
    // The unnamed stream is closed at the end of the statement, so the file is on the disk before
    // the game starts.
    std::ofstream(dir / "plain-file") << "x";
    auto bad = dir / "plain-file" / "data";  // cannot be a folder, even for root
    Result r = RunGame("--headless --frames 1 --data-dir " + bad.string());
    // An unusable folder gives 1, while a mistake in the command line gives 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find(bad.string()), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(Executable, ABadLineExitsTwoOnStandardErrorAndHelpExitsZeroOnStandardOutput) {
    struct Case {
        std::string args;
        int exitCode;
        Stream says;
        std::vector<std::string> mentions;
    };
    // The apostrophes in the first case are for the shell, which would otherwise end the command
    // at the semicolon. The game itself receives 1;2 and adds its own apostrophes in the message.
    const Case cases[] = {
        {"--tap '1;2'", 2, Stream::Err, {"curbside: --tap", "'1;2'", "usage: curbside", "--tap X,Y"}},
        {"--level 2 --level-file a.json", 2, Stream::Err, {"curbside: --level", "--level-file", "usage: curbside"}},
        {"--help", 0, Stream::Out, {"usage: curbside", "--level N", "--level-file FILE", "--tap X,Y"}},
    };
    for (const Case& c : cases) {
        Result said = RunGameStream(c.args, c.says);
        EXPECT_EQ(said.exitCode, c.exitCode) << c.args << "\n" << said.output;
        for (const std::string& m : c.mentions) EXPECT_NE(said.output.find(m), std::string::npos) << said.output;
        // A second run of the same line, keeping the other stream, which must be entirely empty: a
        // script reading one stream gets nothing from the other.
        Result other = RunGameStream(c.args, c.says == Stream::Out ? Stream::Err : Stream::Out);
        EXPECT_EQ(other.output, "") << c.args;
    }
}

TEST(Executable, HelpAndVersionExitZero) {
    EXPECT_EQ(RunGame("--help").exitCode, 0);
    Result v = RunGame("--version");
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.output.rfind("curbside ", 0), 0u);
}

TEST(Executable, ForcedSaveAtQuitHoldsTheLevelTheGameLoaded) {
    auto dir = FreshDir();
    // Nobody plays in these 60 frames, so --save is what makes sure that a save is written.
    Result r = RunGame("--headless --frames 60 --save --data-dir " + dir.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Result dump = RunCommand(std::string(CURBSIDE_SAVE_TOOL) + " dump " + (dir / "save").string() + " 2>/dev/null");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    auto j = nlohmann::json::parse(dump.output);
    // The level, the coins, the lives, the three power-up counts, the offer store's six products
    // and its free-coins timer, one record per shipped skin (eight) and the two skin selections:
    // the records a first start makes.
    std::map<std::int64_t, nlohmann::json> records;
    // Each container carries its record as a JSON text inside the JSON, so it is parsed a second
    // time. The records are keyed by the hash, which may be negative.
    for (const auto& container : j["containers"])
        records[container["hash"].get<std::int64_t>()] = nlohmann::json::parse(container["json"].get<std::string>());
    // The 13 are 1 level, 1 coins, 1 lives, 3 power-ups, 6 products and 1 timer; with 8 skins and
    // 2 selections that makes 23. The count has to come before the lookups below, as the map's
    // square brackets add an entry for a key that is not there. A new skin or product changes
    // these numbers.
    ASSERT_EQ(records.size(), 13u + 8u + 2u) << dump.output;
    EXPECT_EQ(records[1140401947]["value"], false) << dump.output;  // "Product_NoAds"
    EXPECT_EQ(records[-759740117]["value"], 0) << dump.output;      // "Free Coins Timer Start"
    // Stops the test here if the record is missing, because the reference taken below would
    // otherwise point to a new, empty one.
    ASSERT_TRUE(records.contains(1594891052)) << dump.output;       // "level"
    EXPECT_TRUE(records.contains(-1172237503)) << dump.output;      // "currency:0"
    EXPECT_TRUE(records.contains(-649854631)) << dump.output;       // "Lives"
    EXPECT_TRUE(records.contains(-1192214505)) << dump.output;      // "powerUp_Type_01"
    EXPECT_TRUE(records.contains(-1192214506)) << dump.output;      // "powerUp_Type_02"
    EXPECT_TRUE(records.contains(-1192214507)) << dump.output;      // "powerUp_Type_03"
    const nlohmann::json& level = records[1594891052];
    EXPECT_EQ(level["RealLevelNumber"], 0);
    EXPECT_EQ(level["ReplayingLevelAgain"], true);  // quitting marks the level for a replay
    std::filesystem::remove_all(dir);
}

TEST(Executable, ADatabaseWithoutAPlayableLevelIsFatal) {
    auto dir = FreshDir();
    std::filesystem::create_directories(dir / "content" / "levels");
    // The database itself is well formed and lists a single level, so the failure can come only
    // from the level file it names.
    std::ofstream(dir / "content" / "levels" / "database.json")
        << R"({"levels": ["broken.json"], "levelElements": []})";
    std::ofstream(dir / "content" / "levels" / "broken.json") << "{ not json";
    std::ofstream(dir / "content" / "game.json") << R"({"activateVehicles": true})";
    // The data folder lies beside the content and is usable, which rules it out as the reason for
    // the exit code 1.
    Result r = RunGame("--headless --frames 5 --data-dir " + (dir / "data").string(),
                       "CURBSIDE_CONTENT_DIR=" + (dir / "content").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("broken.json"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(Executable, PlaysOnSilentlyWithoutAnAudioDevice) {
    auto dir = FreshDir();
    // The second driver name does not exist, so opening the audio fails; the game has to run
    // through its frames all the same. Both runs use one data folder, so the second also starts
    // from what the first has stored.
    for (const char* driver : {"SDL_AUDIODRIVER=dummy", "SDL_AUDIODRIVER=no-such-device"}) {
        Result r = RunGame("--headless --frames 120 --data-dir " + dir.string(), driver);
        EXPECT_EQ(r.exitCode, 0) << driver << "\n" << r.output;
    }
    std::filesystem::remove_all(dir);
}

// Level 1's coin reward as its file gives it.
int LevelOneReward() {
    // The reward is read from the shipped content, following the first entry of the database, so
    // the test stays right when the level or its reward changes.
    std::ifstream database(std::filesystem::path(CURBSIDE_CONTENT_DIR) / "levels" / "database.json");
    const std::string first = nlohmann::json::parse(database)["levels"][0].get<std::string>();
    std::ifstream level(std::filesystem::path(CURBSIDE_CONTENT_DIR) / "levels" / first);
    return nlohmann::json::parse(level)["coinsReward"].get<int>();
}

TEST(Executable, TheReadmesWorkedExampleWinsLevelOne) {
    std::string example = worked_example::Line();
    ASSERT_FALSE(example.empty()) << "no worked example in " << CURBSIDE_README;
    auto dir = FreshDir();
    // Removes the program's name, since RunGame puts the path of the built executable in its
    // place.
    std::string args = example.substr(std::string("curbside ").size());
    // The same taps have to win with buses and without them.
    for (const std::string& mode : {std::string(), std::string(" --dock-only")}) {
        Result r = RunGame(args + mode + " --data-dir " + dir.string());
        EXPECT_EQ(r.exitCode, 0) << mode << "\n" << r.output;
        EXPECT_NE(r.output.find("level 1 won"), std::string::npos) << mode << "\n" << r.output;
        EXPECT_EQ(r.output.find("level 1 lost"), std::string::npos) << mode << "\n" << r.output;
        // Nobody presses anything, yet the complete page has paid the level's reward once.
        Result dump = RunCommand(std::string(CURBSIDE_SAVE_TOOL) + " dump " + (dir / "save").string() + " 2>/dev/null");
        ASSERT_EQ(dump.exitCode, 0) << dump.output;
        nlohmann::json coins;
        const nlohmann::json save = nlohmann::json::parse(dump.output);
        // This hash is the record "currency:0". If no container has it, coins stays null and the
        // comparison below fails.
        for (const auto& container : save["containers"])
            if (container["hash"] == -1172237503) coins = nlohmann::json::parse(container["json"].get<std::string>());
        EXPECT_EQ(coins["amount"], LevelOneReward()) << mode << "\n" << dump.output;
        // Done inside the loop, so that the next mode starts without a save. Otherwise its coins
        // would include the reward of the run before.
        std::filesystem::remove_all(dir);
    }
}

TEST(Executable, APlayTestEndsWithItsLevelAndLeavesItsState) {
    auto dir = FreshDir();
    std::filesystem::create_directories(dir);
    struct Case {
        std::string level;
        std::string taps;
        std::string result;
        nlohmann::json grid;
        // Stays at 1 while the red bus still waits for passengers and drops to 0 once it has left
        // full.
        int busesLeft;
        // The number of dock slots that hold a passenger at the end.
        std::size_t docked;
    };
    // Columns count from the left and rows from the top, both from 0: tapping 0,0 and 1,0 takes
    // the two reds and leaves "..B". The # at 1,1 is the wall.
    const std::string twoReds = R"({"width": 3, "height": 2, "grid": ["RRB", "B#."], "busSpawnQueue": ["Block_Red"]})";
    // Three reds are just what the one red bus takes, so tapping all three empties the board and
    // wins.
    const std::string threeReds = R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red"]})";
    const Case cases[] = {
        // Two reds board the red bus, which waits for a third that is not there: the level goes on.
        {twoReds, "--tap 0,0 --tap 1,0", "playing", {"..B", "B#."}, 1, 0},
        // A tap off the board and one on the wall are logged and skipped; the blue waits in the dock.
        {twoReds, "--tap 9,9 --tap 1,1 --tap 2,0", "playing", {"RR.", "B#."}, 1, 1},
        // The win ends the run long before its frames are over.
        {threeReds, "--tap 0,0 --tap 1,0 --tap 2,0", "won", {"..."}, 0, 0},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "test.json") << c.level;
        // Without this a run that wrote no state could pass on the file of the case before.
        std::filesystem::remove(dir / "state.json");
        // The later --frames wins, so the cases that go on playing stop after 900 frames, or 15
        // seconds of game time. The winning case keeps its 100000 and must end by itself when the
        // level is won.
        Result r = RunGame("--headless --frames 100000 --level-file " + (dir / "test.json").string() + " " + c.taps +
                           " --data-dir " + (dir / "data").string() + " --state-out " + (dir / "state.json").string() +
                           (c.result == "won" ? "" : " --frames 900"));
        EXPECT_EQ(r.exitCode, 0) << c.taps << "\n" << r.output;
        std::ifstream in(dir / "state.json");
        // A missing or broken file gives a discarded value and no exception, so the check below
        // can show the game's output.
        nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(state.is_object()) << c.taps << "\n" << r.output;
        EXPECT_EQ(state["result"], c.result) << c.taps;
        EXPECT_EQ(state["grid"], c.grid) << c.taps;
        EXPECT_EQ(state["busesLeft"], c.busesLeft) << c.taps;
        // The dock is written with all its seven slots, an empty one as null, so its size says
        // nothing about how many are taken; the loop below counts those.
        ASSERT_EQ(state["dock"].size(), 7u) << c.taps;
        std::size_t docked = 0;
        for (const auto& slot : state["dock"]) docked += slot.is_null() ? 0 : 1;
        EXPECT_EQ(docked, c.docked) << c.taps;
        // Nobody used a power-up: each count is a first start's, the same in every run.
        for (const char* kind : {"hint", "shuffle", "undo"}) {
            // Checked first because square brackets on a JSON object would add the missing key as
            // null.
            ASSERT_TRUE(state["powerUps"].contains(kind)) << kind << " " << state.dump();
            EXPECT_TRUE(state["powerUps"][kind].is_number_integer()) << kind;
            EXPECT_GE(state["powerUps"][kind].get<int>(), 1) << "a new player holds at least one " << kind;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(Executable, AutoplayWinsTheLevelsAskedForAndSaysSoOnStandardOutput) {
    auto dir = FreshDir();
    // Only standard output is kept, since the test expects it to hold the results and nothing
    // else: three lines for three levels.
    Result r = RunGameStream("--headless --autoplay --levels 1-3 --data-dir " + dir.string(), Stream::Out);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::istringstream lines(r.output);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_EQ(got.size(), 3u) << r.output;
    for (std::size_t i = 0; i < got.size(); ++i) {
        // The lines must come in the order of play: index 0 has to begin with "level 1: won in ".
        std::string prefix = "level " + std::to_string(i + 1) + ": won in ";
        EXPECT_EQ(got[i].rfind(prefix, 0), 0u) << got[i];
        EXPECT_NE(got[i].find(" taps, "), std::string::npos) << got[i];
        EXPECT_NE(got[i].find(" s game time"), std::string::npos) << got[i];
    }
    std::filesystem::remove_all(dir);
}

TEST(Executable, AdvancingALevelShowsAnInterstitialUnlessTheAdsWereRemoved) {
    struct Case {
        const char* what;
        const char* storedVariables;  // the publisher's preference, or null for a first start
        const char* extraArgs;
        bool interstitialShown;
    };
    const Case cases[] = {
        {"a first start", nullptr, "", true},
        {"ads removed by a purchase", "PremiumNoAds::t", "", false},
        {"a network that fills nothing", nullptr, "--no-ads-network", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::path dir = FreshDir();
        // The preferences file is written before the game has run, and opening a file does not
        // create its folder.
        std::filesystem::create_directories(dir);
        if (c.storedVariables) {
            std::ofstream prefs(dir / "prefs.json");
            // The nested braces build an object with one key, TovSav, holding the stored text. The
            // game finds it as if an earlier run had left it there.
            prefs << nlohmann::json{{"TovSav", c.storedVariables}}.dump();
        }
        // Two levels give one advance from a level to the next, the moment at which the
        // interstitial is asked for.
        Result r = RunGame("--headless --autoplay --levels 1-2 --data-dir " + dir.string() + " " + c.extraArgs);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        // The level flow always asks; the ad manager decides.
        EXPECT_NE(r.output.find("MANAGER ADS INTERSTITIAL"), std::string::npos) << r.output;
        // One comparison covers both outcomes: the advert must be there in the first case and
        // absent in the other two. The banner below follows the same flag.
        EXPECT_EQ(r.output.find("WATERFALL: DISPLAY UNRESTRICTED INTER AD") != std::string::npos, c.interstitialShown)
            << r.output;
        EXPECT_EQ(r.output.find("SHOWING UNRESTRICTED BANNER") != std::string::npos, c.interstitialShown) << r.output;
        std::filesystem::remove_all(dir);
    }
}
