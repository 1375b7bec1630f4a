// The scripted player of the real executable: --tap, --press and --use in the order they stand,
// each waiting for the board to settle or, with --tap-gap, a fast player's frames apart; presses
// through the real pointer at the drawn button, and what cannot be done logged and skipped.

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Result {
    int exitCode;
    std::string output;  // stdout and stderr together
};

Result RunGame(const std::string& args) {
    std::string command =
        std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ") + CURBSIDE_EXE + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ScriptedRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "curbside-script-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A play-test of this level with these acts; the state file is read back.
    Result Play(const std::string& level, const std::string& acts, nlohmann::json& state) {
        std::ofstream(dir / "level.json") << level;
        std::filesystem::remove(dir / "state.json");
        Result r = RunGame("--headless --level-file " + (dir / "level.json").string() + " " + acts + " --data-dir " +
                           (dir / "data").string() + " --state-out " + (dir / "state.json").string());
        std::ifstream in(dir / "state.json");
        state = nlohmann::json::parse(in, nullptr, false);
        return r;
    }
    Result Run(const std::string& args) { return RunGame(args + " --data-dir " + (dir / "data").string()); }

    std::filesystem::path dir;
};

std::size_t Docked(const nlohmann::json& state) {
    std::size_t docked = 0;
    for (const auto& slot : state["dock"]) docked += slot.is_null() ? 0 : 1;
    return docked;
}

TEST_F(ScriptedRun, ATapGapMakesTheTapsAFastPlayersFramesApartWithoutWaitingForTheBoardToSettle) {
    // The blue bus is parked by the time the game takes taps (it drove in behind the loading
    // screen) and takes none of the reds, so the level stays in play.
    const std::string threeReds = R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Blue"]})";
    struct Case {
        const char* acts;
        nlohmann::json grid;  // after 12 frames
    };
    const Case cases[] = {
        // Each tap waits until nothing moves: the second waits for the first passenger's walk.
        {"--tap 0,0 --tap 1,0 --tap 2,0", {".RR"}},
        {"--tap-gap 1 --tap 0,0 --tap 1,0 --tap 2,0", {"..."}},
        {"--tap-gap 3 --tap 0,0 --tap 1,0 --tap 2,0", {"..."}},
        // Four frames apart, the third tap comes after the twelfth frame.
        {"--tap-gap 4 --tap 0,0 --tap 1,0 --tap 2,0", {"..R"}},
    };
    for (const Case& c : cases) {
        nlohmann::json state;
        Result r = Play(threeReds, std::string(c.acts) + " --frames 12", state);
        EXPECT_EQ(r.exitCode, 0) << c.acts << "\n" << r.output;
        ASSERT_TRUE(state.is_object()) << c.acts << "\n" << r.output;
        EXPECT_EQ(state["grid"], c.grid) << c.acts;
        EXPECT_EQ(state["result"], "playing") << c.acts;
    }
}

TEST_F(ScriptedRun, FastTapsNeverSendMoreThanTheDockHoldsAndARefusedTapIsLoggedAndSkipped) {
    // Eight for seven slots, a tap a frame while the bus is still on its way: the eighth finds
    // every slot promised; the full dock loses once the bus is assigned to the stop.
    const std::string eight = R"({"width": 8, "height": 1, "grid": ["GGBBYYPP"], "busSpawnQueue": ["Block_Red"]})";
    std::string acts = "--tap-gap 1 --frames 3000";
    for (int x = 0; x < 8; ++x) acts += " --tap " + std::to_string(x) + ",0";
    nlohmann::json state;
    Result r = Play(eight, acts, state);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(state.is_object()) << r.output;
    EXPECT_EQ(state["result"], "lost");
    EXPECT_EQ(state["grid"], nlohmann::json({".......P"}));
    EXPECT_EQ(Docked(state), 7u);
    EXPECT_NE(r.output.find("the tap at (7:0) was refused"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("waits at the exit"), std::string::npos) << r.output;
}

TEST_F(ScriptedRun, PressesAndTapsAreMadeInTheOrderGivenAndWhatCannotBePressedIsSkipped) {
    // Level 2 opens on the menu: PLAY starts it. A button that is nowhere, covered, or a
    // power-up's that this build lacks, is given up after ten seconds of game time, and the run
    // goes on.
    struct Case {
        const char* acts;
        std::vector<std::string> inOrder;  // log texts, each after the one before
    };
    const Case cases[] = {
        {"--press Play --tap 0,0", {"pressed Play", "level 2 started", "tap at (0:0)"}},
        {"--press Nowhere --press Play",
         {"the button Nowhere was not shown or could not be pressed within 10 s; skipped", "pressed Play",
          "level 2 started"}},
        {"--use undo --press Play",
         {"the button PowerUpButton_Undo was not shown or could not be pressed within 10 s; skipped", "pressed Play"}},
        // The no-ads pop-up covers PLAY: a finger there would press the pop-up, so PLAY waits.
        {"--press NoAds --press Play --press CloseBig --press Play",
         {"pressed NoAds", "the button Play was not shown or could not be pressed within 10 s; skipped",
          "pressed CloseBig", "pressed Play", "level 2 started"}},
        {"--tap-gap 5 --press Play --press Play",
         {"pressed Play", "level 2 started",
          "the button Play was not shown or could not be pressed within 10 s; skipped"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir / "data");
        // The consent banner answered, so that nothing of it covers the menu.
        Result r = Run(std::string("--headless --consent necessary --level 2 --frames 1500 ") + c.acts);
        EXPECT_EQ(r.exitCode, 0) << c.acts << "\n" << r.output;
        std::size_t at = 0;
        for (const std::string& text : c.inOrder) {
            std::size_t found = r.output.find(text, at);
            ASSERT_NE(found, std::string::npos) << c.acts << ": no \"" << text << "\" after the earlier ones\n"
                                                << r.output;
            at = found + text.size();
        }
        EXPECT_EQ(r.output.find("level 2 started"), r.output.rfind("level 2 started")) << c.acts << "\n" << r.output;
    }
}

TEST_F(ScriptedRun, APressIsMadeOnlyOnceItsButtonIsShown) {
    // On level 1 the game page is up at once: the menu's PLAY is not shown, and the press is
    // given up without starting anything twice.
    Result r = Run("--headless --level 1 --frames 900 --press Play");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("pressed Play"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the button Play was not shown"), std::string::npos) << r.output;
}

}  // namespace
