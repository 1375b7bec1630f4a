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
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameScene.h"
#include "flow/GameScreens.h"
#include "flow/UIComplete.h"
#include "flow/UIGame.h"
#include "flow/UIMainMenu.h"
#include "game/GameApp.h"
#include "game/GameSetup.h"
#include "publisher/UI_ConsentBanner.h"

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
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

// A point the game itself measures, built headless in this process on the given level
// (zero-based) at the window's size: measure gets the running game and answers a screen point
// (pixels from the bottom-left) or nothing; the answer in window pixels from the top-left.
glm::ivec2 AimInHeadlessGame(int levelIndex, int width, int height,
                             const std::function<std::optional<glm::vec2>(engine::Runtime&)>& measure) {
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
        scene.startLevelIndex = levelIndex;
        // The boot as the window runs it (--consent necessary), without adverts.
        game::BootOptions boot;
        boot.region = "FR";
        boot.consent = "necessary";
        boot.adsNetwork = false;
        game::GameSetup::InitialiseServices(scene, boot, nullptr, nullptr);
        game::GameSetup::StartBoot();
        runtime.StepUntil([] { return game::GameSetup::IsBootDone(); }, game::GameApp::MAX_BOOT_FRAMES);
        std::string error;
        if (game::GameSetup::IsBootDone() && !game::GameSetup::HasFailed(error)) {
            runtime.StepFrames(2);
            if (std::optional<glm::vec2> screen = measure(runtime)) {
                point = {static_cast<int>(std::lround(screen->x)),
                         static_cast<int>(std::lround(static_cast<float>(height) - screen->y))};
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

// Where a player clicks a cell's passenger on level 1, aimed with the game's own camera.
glm::ivec2 PassengerInWindow(curbside::ElementPosition cell, int width, int height) {
    return AimInHeadlessGame(0, width, height, [cell](engine::Runtime&) -> std::optional<glm::vec2> {
        if (!engine::Camera::main()) {
            ADD_FAILURE() << "no camera";
            return std::nullopt;
        }
        const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(
            curbside::LevelController::GetPosition(cell) + glm::vec3(0.0f, 0.5f, 0.0f));
        return glm::vec2(screen.x - 0.5f, screen.y + 0.5f);
    });
}

// A UI element's centre, from the game's own UI once show() has opened it and its animations
// have ended.
glm::ivec2 UiElementInWindow(int levelIndex, const std::function<engine::ui::RectTransform*()>& show, int width,
                             int height) {
    return AimInHeadlessGame(levelIndex, width, height, [&show](engine::Runtime& runtime) -> std::optional<glm::vec2> {
        engine::ui::RectTransform* element = show();
        runtime.StepFrames(600);
        if (!element) {
            ADD_FAILURE() << "the UI has no such element";
            return std::nullopt;
        }
        engine::ui::UiSystem::Refresh();
        return element->WorldRect().center();
    });
}

bool Installed(const char* program) {
    return RunCommand(std::string("command -v ") + program + " >/dev/null").exitCode == 0;
}

engine::ui::RectTransform* RectOf(engine::ui::Button* button) {
    return button ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// The start of every window script: the game with its arguments in a window on the test's X
// server (the consent banner answered, unless the arguments answer it), its log in
// $DIR/game.log, its window id in $wid, and the loading screen gone; exit 90 when no window
// appeared.
std::string WindowScript(std::string gameArgs, const std::string& body, bool answerConsent = true) {
    if (answerConsent && gameArgs.find("--consent") == std::string::npos) gameArgs += " --consent necessary";
    return "\"$EXE\" " + gameArgs + R"( --data-dir "$DIR/data" > "$DIR/game.log" 2>&1 &
game=$!
wid=
for i in $(seq 100); do
  wid=$(xdotool search --name '^Curbside$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
if [ -z "$wid" ]; then kill -TERM $game; wait $game; exit 90; fi
for i in $(seq 100); do
  grep -q 'the game takes presses' "$DIR/game.log" && break
  sleep 0.1
done
)" + body;
}

bool XServerTools() {
    return Installed("xvfb-run") && Installed("Xvfb") && Installed("xdotool") && Installed("xauth");
}

bool OnScreen(glm::ivec2 p, int width, int height) {
    return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height;
}

struct WindowRun {
    Result result;
    std::string log;  // the game's own output
};

// Runs the window script in dir on an X server of its own; points are passed as NAMEX / NAMEY.
WindowRun RunInWindow(const fs::path& dir, const std::string& script,
                      const std::vector<std::pair<std::string, glm::ivec2>>& points) {
    std::ofstream(dir / "run.sh") << script;
    std::string vars;
    for (const auto& [name, p] : points)
        vars += " " + name + "X=" + std::to_string(p.x) + " " + name + "Y=" + std::to_string(p.y);
    WindowRun run;
    run.result = RunCommand("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy EXE=" + std::string(CURBSIDE_EXE) +
                            " DIR=" + dir.string() + vars + " xvfb-run -a -s '-screen 0 1080x1920x24' bash " +
                            (dir / "run.sh").string());
    std::ifstream logFile(dir / "game.log");
    run.log.assign(std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>());
    return run;
}

// Clicks (X, Y) until the passenger of (0:0) leaves (a click before the board has settled is not
// taken), then quits the game with SIGTERM, exiting with its exit code.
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
    if (!XServerTools()) GTEST_SKIP() << "needs xvfb-run, Xvfb, xauth and xdotool (scripts/setup-deps installs them)";
    const glm::ivec2 target = PassengerInWindow({0, 0}, 540, 960);
    ASSERT_TRUE(OnScreen(target, 540, 960)) << target.x << ", " << target.y;
    const fs::path dir = FreshDir("window");
    const auto [r, log] = RunInWindow(dir, WindowScript("--level 1", CLICK_SCRIPT), {{"", target}});
    EXPECT_EQ(r.exitCode, 0) << r.output << log;
    EXPECT_NE(log.find("[Window]: 540 x 960 points"), std::string::npos) << log;
    EXPECT_NE(log.find("Block_Red departs from (0:0)"), std::string::npos)
        << "clicked at " << target.x << ", " << target.y << "\n"
        << log;
    fs::remove_all(dir);
}

// The game in a window with the settings column out; one click on (X, Y) once the window is
// there (the loading screen gone) and the column has come out, then SIGTERM (the game quits,
// saving its preferences).
constexpr const char* SETTINGS_CLICK_SCRIPT = R"(
sleep 3
xdotool mousemove --window "$wid" "$X" "$Y" click 1
sleep 1
kill -TERM $game
wait $game
)";

TEST(Window, ARealClickOnTheSoundToggleTurnsTheStoredVolumeOff) {
    if (!XServerTools()) GTEST_SKIP() << "needs xvfb-run, Xvfb, xauth and xdotool (scripts/setup-deps installs them)";
    const glm::ivec2 target = UiElementInWindow(
        0,
        []() -> engine::ui::RectTransform* {
            curbside::UIRoot::OpenSettings();
            curbside::SettingsPanel* panel = curbside::SettingsPanel::Instance();
            engine::GameObject* main = panel ? curbside::UiLayout::Find(panel->gameObject(), "Main") : nullptr;
            return main ? curbside::UiLayout::FindComponent<engine::ui::RectTransform>(main, "Sound") : nullptr;
        },
        540, 960);
    ASSERT_TRUE(OnScreen(target, 540, 960)) << target.x << ", " << target.y;
    const fs::path dir = FreshDir("window-settings");
    const auto [r, log] =
        RunInWindow(dir, WindowScript("--settings-open --no-ads-network", SETTINGS_CLICK_SCRIPT), {{"", target}});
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
    if (!XServerTools()) GTEST_SKIP() << "needs xvfb-run, Xvfb, xauth and xdotool (scripts/setup-deps installs them)";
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
    for (glm::ivec2 p : {a, b, c, noThanks, play}) ASSERT_TRUE(OnScreen(p, 540, 960)) << p.x << ", " << p.y;
    const fs::path dir = FreshDir("window-cycle");
    const auto [r, log] = RunInWindow(dir, WindowScript("--no-ads-network", CYCLE_SCRIPT),
                                      {{"A", a}, {"B", b}, {"C", c}, {"N", noThanks}, {"P", play}});
    ASSERT_EQ(r.exitCode, 0) << r.output << log;
    EXPECT_NE(log.find("[Game Controller]: level 1 started"), std::string::npos) << log;
    EXPECT_NE(log.find("[Game Controller]: level 1 won"), std::string::npos) << log;
    EXPECT_NE(log.find("[Game Controller]: level 2 started"), std::string::npos) << log;
    fs::remove_all(dir);
}

// Clicks (X, Y) until the banner advert shows, then SIGTERM.
constexpr const char* CONSENT_SCRIPT = R"(
for i in $(seq 40); do
  xdotool mousemove --window "$wid" "$X" "$Y" click 1
  sleep 0.25
  grep -q 'SHOWING UNRESTRICTED BANNER' "$DIR/game.log" && break
done
kill -TERM $game
wait $game
)";

TEST(Window, AFirstStartInFranceShowsTheLoadingScreenThenTheBannerWhoseAcceptStartsTheAdverts) {
    if (!XServerTools()) GTEST_SKIP() << "needs xvfb-run, Xvfb, xauth and xdotool (scripts/setup-deps installs them)";
    const glm::ivec2 accept = UiElementInWindow(
        0,
        [] {
            curbside::UI_ConsentBanner* banner = curbside::UI_ConsentBanner::Get();
            banner->Show(nullptr, nullptr);
            return RectOf(banner->acceptButton);
        },
        540, 960);
    ASSERT_TRUE(OnScreen(accept, 540, 960)) << accept.x << ", " << accept.y;
    const fs::path dir = FreshDir("window-consent");
    const auto [r, log] =
        RunInWindow(dir, WindowScript("--region FR --level 1", CONSENT_SCRIPT, false), {{"", accept}});
    EXPECT_EQ(r.exitCode, 0) << r.output << log;
    const std::size_t banner = log.find("Show first Layer");
    const std::size_t loading = log.find("[Initialiser]: starting the framework's modules.");
    const std::size_t ready = log.find("the game takes presses");
    const std::size_t accepted = log.find("the player chose accept all");
    const std::size_t adverts = log.find("SHOWING UNRESTRICTED BANNER");
    ASSERT_NE(banner, std::string::npos) << log;
    ASSERT_NE(accepted, std::string::npos) << "clicked at " << accept.x << ", " << accept.y << "\n" << log;
    ASSERT_NE(adverts, std::string::npos) << log;
    EXPECT_LT(loading, ready) << "the loading screen came first";
    EXPECT_LT(ready, accepted) << "the banner took the press once the loading screen had gone";
    EXPECT_LT(accepted, adverts) << "no advert before the answer";
    fs::remove_all(dir);
}

// Clicks the developer panel's level field at (X, Y), types 3 and the return key on the real
// keyboard (the X server's), until the game says it loads that level; then SIGTERM.
constexpr const char* TYPE_SCRIPT = R"(
sleep 1
for i in $(seq 10); do
  xdotool mousemove --window "$wid" "$X" "$Y" click 1
  sleep 0.3
  xdotool type --delay 60 3
  xdotool key Return
  sleep 0.5
  grep -q 'load level 3\.' "$DIR/game.log" && break
done
kill -TERM $game
wait $game
)";

TEST(Window, ALevelNumberTypedIntoTheDeveloperPanelLoadsThatLevel) {
    if (!XServerTools()) GTEST_SKIP() << "needs xvfb-run, Xvfb, xauth and xdotool (scripts/setup-deps installs them)";
    const glm::ivec2 field = UiElementInWindow(
        0,
        [] {
            auto* hud = curbside::UIController::GetPage<curbside::UIGame>();
            if (!hud || !hud->devOverlay || !hud->levelInput) return static_cast<engine::ui::RectTransform*>(nullptr);
            hud->devOverlay->SetActive(true);  // as --dev shows it
            return hud->levelInput->GetComponent<engine::ui::RectTransform>();
        },
        540, 960);
    ASSERT_TRUE(OnScreen(field, 540, 960)) << field.x << ", " << field.y;
    const fs::path dir = FreshDir("window-type");
    const auto [r, log] = RunInWindow(dir, WindowScript("--level 1 --dev", TYPE_SCRIPT), {{"", field}});
    EXPECT_EQ(r.exitCode, 0) << r.output << log;
    EXPECT_NE(log.find("[Game Page]: the developer controls load level 3."), std::string::npos)
        << "clicked at " << field.x << ", " << field.y << "\n"
        << log;
    fs::remove_all(dir);
}

// Clicks the Hint button at (X, Y) until the game says a Hint was used (a click while no bus
// stands at the stop declines and spends nothing), lets the boarding run, then SIGTERM.
constexpr const char* HINT_SCRIPT = R"(
for i in $(seq 80); do
  xdotool mousemove --window "$wid" "$X" "$Y" click 1
  sleep 0.5
  grep -q 'Hint used' "$DIR/game.log" && break
done
sleep 3
kill -TERM $game
wait $game
)";

TEST(Window, ARealClickOnTheHintButtonSeatsPassengersOfTheWaitingBussColour) {
    if (!XServerTools()) GTEST_SKIP() << "needs xvfb-run, Xvfb, xauth and xdotool (scripts/setup-deps installs them)";
    const glm::ivec2 hint = UiElementInWindow(
        5,
        []() -> engine::ui::RectTransform* {
            curbside::GameScreens::ShowByName("game");
            engine::GameObject* button = engine::GameObject::Find("PowerUpButton_Hint");
            return button ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
        },
        540, 960);
    ASSERT_TRUE(OnScreen(hint, 540, 960)) << hint.x << ", " << hint.y;
    const fs::path dir = FreshDir("window-hint");
    const fs::path level = fs::path(CURBSIDE_CONTENT_DIR) / "levels" / "level_06.json";
    const auto [r, log] = RunInWindow(
        dir,
        WindowScript("--no-ads-network --level-file '" + level.string() + "' --state-out \"$DIR/state.json\"",
                     HINT_SCRIPT),
        {{"", hint}});
    EXPECT_EQ(r.exitCode, 0) << r.output << log;
    ASSERT_NE(log.find("[Power Ups]: Hint used, 1 left"), std::string::npos)
        << "clicked at " << hint.x << ", " << hint.y << "\n"
        << log;
    std::ifstream stateFile(dir / "state.json");
    const nlohmann::json state = nlohmann::json::parse(stateFile, nullptr, false);
    ASSERT_TRUE(state.is_object()) << log;
    // The first bus is purple and nothing was tapped: the Hint alone seated three purples (four
    // stand on the board at the start, the spawner may put out one more) and the bus left.
    int purples = 0;
    for (const auto& row : state["grid"]) {
        const std::string cells = row.get<std::string>();
        purples += static_cast<int>(std::count(cells.begin(), cells.end(), 'U'));
    }
    EXPECT_LE(purples, 2) << state.dump();
    EXPECT_EQ(state["busesLeft"], 3) << state.dump();
    EXPECT_EQ(state["powerUps"]["hint"], 1) << state.dump();
    fs::remove_all(dir);
}

}  // namespace
