// The game's picture and window as a player meets them: --screenshot under the offscreen video
// driver, and a real click into the window on an X server of the test's own.

#include "board/LevelController.h"
#include "core/save/SaveController.h"
#include "core/ui/SettingsPanel.h"
#include "core/ui/UIController.h"
#include "core/ui/UIRoot.h"
#include "core/ui/UiLayout.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameScene.h"
#include "flow/GameScreens.h"
#include "flow/UIComplete.h"
#include "flow/UIMainMenu.h"
#include "game/GameSetup.h"

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode;
    std::string output;  // stdout and stderr together
};

Result RunCommand(const std::string& commandLine) {
    std::string command = commandLine + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

fs::path FreshDir(const std::string& name) {
    std::random_device rd;
    fs::path p = fs::temp_directory_path() / ("curbside-" + name + "-" + std::to_string(rd()) + std::to_string(rd()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::size_t Colours() const {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            seen.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16 | static_cast<std::uint32_t>(rgba[i + 3]) << 24);
        return seen.size();
    }
    // Pixels of a strong red, the colour of level 1's passengers.
    std::size_t RedPixels() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) n += rgba[i] > 150 && rgba[i + 1] < 90 && rgba[i + 2] < 90;
        return n;
    }
};

Picture ReadPng(const fs::path& path) {
    Picture picture;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) return {};
    picture.rgba.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return picture;
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override { dir = FreshDir("shot"); }
    void TearDown() override { fs::remove_all(dir); }

    // A fresh data folder with these preferences (none when empty), a screenshot of level 1.
    Picture Take(const std::string& args, const std::string& prefs = "") {
        const fs::path data = dir / ("data" + std::to_string(++runs));
        fs::create_directories(data);
        if (!prefs.empty()) std::ofstream(data / "prefs.json") << prefs;
        const fs::path png = dir / ("shot" + std::to_string(runs) + ".png");
        Result r = RunCommand(std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ") + CURBSIDE_EXE +
                              " --seed 1 --level 1 --data-dir " + data.string() + " --screenshot " + png.string() +
                              " " + args);
        EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.output;
        Picture picture = ReadPng(png);
        EXPECT_FALSE(picture.rgba.empty()) << args << ": no PNG\n" << r.output;
        return picture;
    }

    fs::path dir;
    int runs = 0;
};

TEST_F(Screenshot, ShowsLevelOneAtTheWindowsSizeWithOrWithoutHeadless) {
    struct Case {
        std::string args;
        int width, height;
    };
    const Case cases[] = {
        {"--frames 30", 540, 960},
        {"", 540, 960},  // frames by default
        {"--headless --window 360x640 --frames 10", 360, 640},
    };
    for (const Case& c : cases) {
        Picture p = Take(c.args);
        EXPECT_EQ(p.width, c.width) << c.args;
        EXPECT_EQ(p.height, c.height) << c.args;
        EXPECT_GT(p.Colours(), 50u) << c.args << ": the sky, the road, the verge, the dock, the board, the passengers";
        // Three passengers a few dozen pixels across each.
        EXPECT_GT(p.RedPixels(), static_cast<std::size_t>(c.width * c.height / 200)) << c.args;
    }
}

TEST_F(Screenshot, ColourMarksComeFromTheFlagOrFromThePreferenceSetToOne) {
    const Picture plain = Take("");
    const Picture flagged = Take("--colour-marks");
    ASSERT_EQ(plain.rgba.size(), flagged.rgba.size());
    EXPECT_NE(plain.rgba, flagged.rgba) << "the marks are drawn";
    struct Case {
        std::string args, prefs;
        bool marks;
    };
    const Case cases[] = {
        {"", R"({"colour_marks": 1})", true},
        {"", R"({"colour_marks": 0})", false},
        {"", R"({"colour_marks": 7})", false},  // not a value the game writes
        {"", R"({"colour_marks": "1"})", false},
        {"--colour-marks", R"({"colour_marks": 0})", true},  // the run's choice wins
    };
    for (const Case& c : cases) {
        Picture p = Take(c.args, c.prefs);
        EXPECT_TRUE(p.rgba == (c.marks ? flagged.rgba : plain.rgba)) << c.args << " " << c.prefs;
    }
}

TEST_F(Screenshot, OneThatCannotBeWrittenExitsOneNamingTheFile) {
    const fs::path png = dir / "no-such-folder" / "shot.png";
    Result r = RunCommand(std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ") + CURBSIDE_EXE +
                          " --headless --level 1 --frames 2 --data-dir " + (dir / "data").string() + " --screenshot " +
                          png.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(png.string()), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(png));
}

TEST(HeadlessAudio, AHeadlessRunOpensNoDeviceUnlessSdlAudioDriverAsks) {
    const fs::path dir = FreshDir("audio");
    const std::string run = std::string(CURBSIDE_EXE) + " --headless --frames 2 --data-dir " + dir.string();
    Result quiet = RunCommand("env -u SDL_AUDIODRIVER " + run);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("ALSA"), std::string::npos) << quiet.output;
    EXPECT_EQ(quiet.output.find("No audio device"), std::string::npos) << quiet.output;
    EXPECT_NE(quiet.output.find("no audio device is opened"), std::string::npos) << quiet.output;
    Result asked = RunCommand("SDL_AUDIODRIVER=dummy " + run);
    EXPECT_EQ(asked.exitCode, 0) << asked.output;
    EXPECT_NE(asked.output.find("Playing through the dummy audio driver"), std::string::npos) << asked.output;
    fs::remove_all(dir);
}

// Where a player clicks a cell's passenger in a window of that size: the game's own camera over
// level 1, built headless in this process; x, y in window pixels from the top-left.
glm::ivec2 PassengerInWindow(curbside::ElementPosition cell, int width, int height) {
    const fs::path dir = FreshDir("aim");
    glm::ivec2 point{-1, -1};
    {
        engine::RuntimeOptions options;
        options.dataFolder = dir;
        engine::Runtime runtime(options);
        engine::DataFolder::Set(dir);
        engine::Audio::SetHeadless(true);
        engine::Screen::SetSize(width, height);
        curbside::GameSceneOptions scene;
        scene.startLevelIndex = 0;
        game::GameSetup::InitialiseServices(scene);
        std::string error;
        if (game::GameSetup::LoadGameScene(error) && engine::Camera::main()) {
            runtime.StepFrames(2);
            const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(
                curbside::LevelController::GetPosition(cell) + glm::vec3(0.0f, 0.5f, 0.0f));
            point = {static_cast<int>(std::lround(screen.x - 0.5f)),
                     static_cast<int>(std::lround(static_cast<float>(height) - screen.y - 0.5f))};
        } else {
            ADD_FAILURE() << "level 1 did not load: " << error;
        }
        curbside::SaveController::WaitForPendingWrites();
    }
    engine::DataFolder::Set({});
    fs::remove_all(dir);
    return point;
}

bool Installed(const char* program) {
    return RunCommand(std::string("command -v ") + program + " >/dev/null").exitCode == 0;
}

// The game in a window on an X server of its own; clicks (X, Y) until the passenger of (0:0)
// leaves (a click before the board has settled is not taken), then quits it with SIGTERM. Exits
// with the game's exit code, 90 when no window appeared.
// A UI element's centre in window pixels from the top-left, from the game's own UI built headless
// in this process on the given level (zero-based), after show() has had its frames.
glm::ivec2 UiElementInWindow(int levelIndex, const std::function<engine::ui::RectTransform*()>& show, int width,
                             int height) {
    const fs::path dir = FreshDir("aim-ui");
    glm::ivec2 point{-1, -1};
    {
        engine::RuntimeOptions options;
        options.dataFolder = dir;
        engine::Runtime runtime(options);
        engine::DataFolder::Set(dir);
        engine::Audio::SetHeadless(true);
        engine::Screen::SetSize(width, height);
        curbside::GameSceneOptions scene;
        scene.startLevelIndex = levelIndex;
        game::GameSetup::InitialiseServices(scene, false);
        std::string error;
        if (game::GameSetup::LoadGameScene(error)) {
            runtime.StepFrames(2);
            engine::ui::RectTransform* element = show();
            runtime.StepFrames(600);  // every animation of the page has ended
            if (element) {
                engine::ui::UiSystem::Refresh();
                const glm::vec2 centre = element->WorldRect().center();
                point = {static_cast<int>(std::lround(centre.x)),
                         static_cast<int>(std::lround(static_cast<float>(height) - centre.y))};
            } else {
                ADD_FAILURE() << "the UI has no such element";
            }
        } else {
            ADD_FAILURE() << "the game scene did not load: " << error;
        }
        curbside::SaveController::WaitForPendingWrites();
    }
    engine::DataFolder::Set({});
    fs::remove_all(dir);
    return point;
}

engine::ui::RectTransform* RectOf(engine::ui::Button* button) {
    return button ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// The start of every window script: the game with its arguments in a window on the test's X
// server, its log in $DIR/game.log, its window id in $wid; exit 90 when no window appeared.
std::string WindowScript(const std::string& gameArgs, const std::string& body) {
    return "\"$EXE\" " + gameArgs + R"( --data-dir "$DIR/data" > "$DIR/game.log" 2>&1 &
game=$!
wid=
for i in $(seq 100); do
  wid=$(xdotool search --name '^Curbside$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
if [ -z "$wid" ]; then kill -TERM $game; wait $game; exit 90; fi
)" + body;
}

constexpr const char* CLICK_SCRIPT = R"(
for i in $(seq 40); do
  xdotool mousemove --window "$wid" "$X" "$Y" click 1
  sleep 0.25
  grep -q 'departs from (0:0)' "$DIR/game.log" && break
done
kill -TERM $game
wait $game
)";

TEST(Window, ARealClickOnAnAvailablePassengerSendsItToTheDock) {
    if (!Installed("xvfb-run") || !Installed("Xvfb") || !Installed("xdotool") || !Installed("xauth")) {
        GTEST_SKIP() << "needs xvfb-run, Xvfb, xauth and xdotool (scripts/setup-deps installs them)";
    }
    const glm::ivec2 target = PassengerInWindow({0, 0}, 540, 960);
    ASSERT_GE(target.x, 0);
    ASSERT_LT(target.x, 540);
    ASSERT_GE(target.y, 0);
    ASSERT_LT(target.y, 960);
    const fs::path dir = FreshDir("window");
    std::ofstream(dir / "click.sh") << WindowScript("--level 1", CLICK_SCRIPT);
    Result r = RunCommand("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy EXE=" + std::string(CURBSIDE_EXE) +
                          " DIR=" + dir.string() + " X=" + std::to_string(target.x) + " Y=" + std::to_string(target.y) +
                          " xvfb-run -a -s '-screen 0 1080x1920x24' bash " + (dir / "click.sh").string());
    std::ifstream logFile(dir / "game.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(r.exitCode, 0) << r.output << log;
    EXPECT_NE(log.find("[Window]: 540 x 960 points"), std::string::npos) << log;
    EXPECT_NE(log.find("Block_Red departs from (0:0)"), std::string::npos)
        << "clicked at " << target.x << ", " << target.y << "\n"
        << log;
    fs::remove_all(dir);
}

// The game in a window with the settings column out; one click on (X, Y) once the window is
// there and the column has come out, then SIGTERM (the game quits, saving its preferences).
constexpr const char* SETTINGS_CLICK_SCRIPT = R"(
sleep 2
xdotool mousemove --window "$wid" "$X" "$Y" click 1
sleep 1
kill -TERM $game
wait $game
)";

TEST(Window, ARealClickOnTheSoundToggleTurnsTheStoredVolumeOff) {
    if (!Installed("xvfb-run") || !Installed("Xvfb") || !Installed("xdotool") || !Installed("xauth")) {
        GTEST_SKIP() << "needs xvfb-run, Xvfb, xauth and xdotool (scripts/setup-deps installs them)";
    }
    const glm::ivec2 target = UiElementInWindow(
        0,
        []() -> engine::ui::RectTransform* {
            curbside::UIRoot::OpenSettings();
            curbside::SettingsPanel* panel = curbside::SettingsPanel::Instance();
            engine::GameObject* main = panel ? curbside::UiLayout::Find(panel->gameObject(), "Main") : nullptr;
            return main ? curbside::UiLayout::FindComponent<engine::ui::RectTransform>(main, "Sound") : nullptr;
        },
        540, 960);
    ASSERT_GE(target.x, 0);
    ASSERT_LT(target.x, 540);
    ASSERT_GE(target.y, 0);
    ASSERT_LT(target.y, 960);
    const fs::path dir = FreshDir("window-settings");
    std::ofstream(dir / "click.sh") << WindowScript("--settings-open --no-ads-network", SETTINGS_CLICK_SCRIPT);
    Result r = RunCommand("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy EXE=" + std::string(CURBSIDE_EXE) +
                          " DIR=" + dir.string() + " X=" + std::to_string(target.x) + " Y=" + std::to_string(target.y) +
                          " xvfb-run -a -s '-screen 0 1080x1920x24' bash " + (dir / "click.sh").string());
    std::ifstream logFile(dir / "game.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(r.exitCode, 0) << r.output << log;
    std::ifstream prefsFile(dir / "data" / "prefs.json");
    ASSERT_TRUE(prefsFile) << log;
    const nlohmann::json prefs = nlohmann::json::parse(prefsFile, nullptr, false);
    ASSERT_TRUE(prefs.contains("settings_Volume")) << prefs.dump() << "\n" << log;
    EXPECT_EQ(prefs["settings_Volume"], 0.0) << "clicked at " << target.x << ", " << target.y << "\n" << log;
    fs::remove_all(dir);
}

// A first start played by mouse: each of level 1's passengers clicked until it leaves, the
// complete page's NO, THANKS clicked once it takes the press (the game moves on and asks for an
// interstitial), then the next level's PLAY on the menu; SIGTERM quits, saving. Exit 91-95 names
// the step that never happened.
constexpr const char* CYCLE_SCRIPT = R"(
click_until() {
  for i in $(seq 60); do
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    sleep 0.25
    grep -q "$3" "$DIR/game.log" && return 0
  done
  return 1
}
step=91
click_until "$AX" "$AY" 'departs from (0:0)' &&
  { step=92; click_until "$BX" "$BY" 'departs from (2:0)'; } &&
  { step=93; click_until "$CX" "$CY" 'departs from (1:1)'; } &&
  { step=94; click_until "$NX" "$NY" 'MANAGER ADS INTERSTITIAL'; } &&
  { step=95; click_until "$PX" "$PY" 'level 2 started'; } && step=0
kill -TERM $game
wait $game
code=$?
[ $step -ne 0 ] && exit $step
exit $code
)";

TEST(Window, APlayerFinishesLevelOneByMouseAndGoesOnFromTheCompletePageToLevelTwo) {
    if (!Installed("xvfb-run") || !Installed("Xvfb") || !Installed("xdotool") || !Installed("xauth")) {
        GTEST_SKIP() << "needs xvfb-run, Xvfb, xauth and xdotool (scripts/setup-deps installs them)";
    }
    const glm::ivec2 a = PassengerInWindow({0, 0}, 540, 960);
    const glm::ivec2 b = PassengerInWindow({2, 0}, 540, 960);
    const glm::ivec2 c = PassengerInWindow({1, 1}, 540, 960);
    const glm::ivec2 noThanks = UiElementInWindow(
        0,
        [] {
            curbside::GameScreens::ShowByName("complete");
            auto* page = curbside::UIController::GetPage<curbside::UIComplete>();
            return RectOf(page ? page->noThanksButton : nullptr);
        },
        540, 960);
    const glm::ivec2 play = UiElementInWindow(
        1,
        [] {
            curbside::UIMainMenu* menu = curbside::UIMainMenu::Instance();
            return RectOf(menu ? menu->playButton : nullptr);
        },
        540, 960);
    for (glm::ivec2 p : {a, b, c, noThanks, play}) {
        ASSERT_TRUE(p.x >= 0 && p.x < 540 && p.y >= 0 && p.y < 960) << p.x << ", " << p.y;
    }
    const fs::path dir = FreshDir("window-cycle");
    std::ofstream(dir / "cycle.sh") << WindowScript("--no-ads-network", CYCLE_SCRIPT);
    auto at = [](const char* name, glm::ivec2 p) {
        return std::string(" ") + name + "X=" + std::to_string(p.x) + " " + name + "Y=" + std::to_string(p.y);
    };
    Result r = RunCommand("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy EXE=" + std::string(CURBSIDE_EXE) + " DIR=" +
                          dir.string() + at("A", a) + at("B", b) + at("C", c) + at("N", noThanks) + at("P", play) +
                          " xvfb-run -a -s '-screen 0 1080x1920x24' bash " + (dir / "cycle.sh").string());
    std::ifstream logFile(dir / "game.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    ASSERT_EQ(r.exitCode, 0) << r.output << log;
    EXPECT_NE(log.find("[Game Controller]: level 1 started"), std::string::npos) << log;
    EXPECT_NE(log.find("[Game Controller]: level 1 won"), std::string::npos) << log;
    EXPECT_NE(log.find("[Game Controller]: level 2 started"), std::string::npos) << log;
    fs::remove_all(dir);
}

}  // namespace
