#include "game/GameApp.h"

#include "game/AppLifecycle.h"
#include "game/AutoPlay.h"
#include "game/GameSetup.h"
#include "game/StateReport.h"
#include "game/TapScript.h"

#include "board/LevelController.h"
#include "core/init/GameLoading.h"
#include "core/init/ScreenSettings.h"
#include "core/save/SaveController.h"
#include "core/ui/SettingsColourMarksToggleButton.h"
#include "core/ui/UIRoot.h"
#include "engine/Files.h"
#include "engine/FolderLock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/StartupTrace.h"
#include "engine/audio/Audio.h"
#include "engine/platform/App.h"
#include "engine/platform/Display.h"
#include "engine/platform/OffscreenCapture.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSprites.h"
#include "publisher/BootScene.h"
#include "publisher/ConsentRegion.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

namespace game {

namespace {
std::atomic<bool> stopSignal{false};
void OnSignal(int) {
    stopSignal = true;
}
}  // namespace

void GameApp::InstallScreenPlatform() {
    curbside::ScreenSettings::Platform platform;
    platform.refreshRate = [] {
        const std::optional<int> rate = engine::platform::Display::RefreshRate();
        if (!rate) return curbside::ScreenSettings::RefreshRate{};
        return curbside::ScreenSettings::RefreshRate{static_cast<unsigned>(*rate), 1};
    };
    // Neither a desktop nor a browser has a sleep timeout of its own to set: the screen is held
    // on while the game says it never sleeps, and left to the system otherwise.
    platform.setSleepTimeout = [](int timeout) {
        engine::platform::Display::KeepAwake(timeout == curbside::ScreenSettings::NEVER_SLEEP);
    };
    curbside::ScreenSettings::SetPlatform(std::move(platform));
}

bool GameApp::ColourMarks(const CommandLine& options) {
    return options.colourMarks || engine::Prefs::GetInt(COLOUR_MARKS_PREF, 0) == 1;
}

void GameApp::RunHeadless(const CommandLine& options) {
    engine::Runtime& runtime = *engine::Runtime::Current();
    constexpr double FRAME = 1.0 / 60.0;
    // The frames asked for are the game's: they start once the boot and the loading screen are
    // through (a picture shows what the game shows then).
    auto booted = [] { return GameSetup::IsBootDone(); };
    for (long long i = 0; i < MAX_BOOT_FRAMES && !booted() && !runtime.QuitRequested() && !stopSignal; ++i)
        runtime.Step(FRAME);
    if (!booted() && !runtime.QuitRequested() && !stopSignal)
        engine::Log::Error("[Game]: the game was not ready after {0} frames of start-up.", MAX_BOOT_FRAMES);
    std::optional<long long> frames = options.frames;
    if (!frames && !options.screenshot.empty()) frames = DEFAULT_SCREENSHOT_FRAMES;
    if (frames) {
        for (long long i = 0; i < *frames && !runtime.QuitRequested() && !stopSignal; ++i) runtime.Step(FRAME);
        return;
    }
    // Nobody watches a headless run: its frames go as fast as the machine does.
    while (!runtime.QuitRequested() && !stopSignal) runtime.Step(FRAME);
}

AutoPlay* GameApp::StartAutoPlay(const CommandLine& options, bool windowed) {
    auto* autoplay = engine::GameObject::Create("Auto Play")->AddComponent<AutoPlay>();
    autoplay->lastLevel = options.levels ? options.levels->last : 0;  // 0: every authored level
    // Without a window the lines are the run's result; with one they are only logged.
    autoplay->report = windowed ? nullptr : stdout;
    return autoplay;
}

bool GameApp::WriteScreenshot(const CommandLine& options) {
    std::string error;
    if (!engine::platform::OffscreenCapture::RenderToPng(options.screenshot, options.window.width,
                                                         options.window.height, ColourMarks(options), error)) {
        engine::Log::Error("[Game]: the screenshot {0} could not be made: {1}", options.screenshot, error);
        return false;
    }
    engine::Log::Info("[Game]: screenshot written to {0} ({1} x {2}).", options.screenshot, options.window.width,
                      options.window.height);
    return true;
}

bool GameApp::StartGame(const CommandLine& options, bool windowed, AutoPlay*& autoplay) {
    AppLifecycle::Create();
    curbside::GameSceneOptions sceneOptions;
    if (options.level) sceneOptions.startLevelIndex = *options.level - 1;
    if (options.levels) sceneOptions.startLevelIndex = options.levels->first - 1;
    sceneOptions.levelFile = options.levelFile;
    sceneOptions.dockOnly = options.dockOnly;
    sceneOptions.page = options.page;
    sceneOptions.dev = options.dev;
    BootOptions boot;
    boot.region = curbside::ConsentRegion::ResolveFromProcess(options.region);
    boot.consent = options.consent;
    boot.adsNetwork = !options.noAdsNetwork;
    // The player's stand-ins start once the game can be played: nothing of theirs may land on
    // the loading screen.
    GameSetup::InitialiseServices(sceneOptions, boot, nullptr, [&options, windowed, &autoplay] {
        if (!options.script.empty()) {
            auto* script = engine::GameObject::Create("Tap Script")->AddComponent<TapScript>();
            script->gapFrames = options.tapGap.value_or(0);
            for (const ScriptStep& step : options.script) {
                TapScript::Step made;
                made.kind =
                    step.kind == ScriptStep::Kind::Tap ? TapScript::Step::Kind::Tap : TapScript::Step::Kind::Press;
                made.cell = curbside::ElementPosition(step.cell.x, step.cell.y);
                made.button = step.button;
                script->steps.push_back(std::move(made));
            }
        }
        autoplay = options.autoplay ? StartAutoPlay(options, windowed) : nullptr;
        if (options.settingsOpen) curbside::UIRoot::OpenSettings();
        engine::Log::Info("[Game]: the loading screen goes; the game takes presses.");
    });
    GameSetup::StartBoot();
    return true;
}

bool GameApp::FinishRun(const CommandLine& options) {
    bool ok = true;
    std::string error;
    if (!options.stateOut.empty() && !StateReport::Write(options.stateOut, error)) {
        engine::Log::Error("[Game]: the state could not be written: {0}", error);
        ok = false;
    }
    if (!AppLifecycle::SaveBeforeExit(options.forceSave)) {
        engine::Log::Error("[Game]: the progress of this run could not be saved");
        ok = false;
    }
    return ok;
}

int GameApp::Run(const CommandLine& options) {
    const auto started = std::chrono::steady_clock::now();
    engine::StartupTrace::Begin(started);
    // A picture will need the UI's icons: they are painted while the window opens and the game
    // loads, on a core nobody else needs. A run without one never paints them.
    if (!options.headless) engine::ui::UiSprites::PaintInBackground();
    // A log pipe closed by the reader must not end the game (and its save) mid-write.
    std::signal(SIGPIPE, SIG_IGN);
    // Ours before anything starts SDL: SDL only takes signals nobody handles, and while the game
    // is loading it would turn them into quit events that no one reads.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);  // a closed terminal quits like SIGTERM, saving
    std::string error;
    std::filesystem::path dataFolder = engine::DataFolder::Resolve(options.dataDir, error);
    if (dataFolder.empty() || !engine::Files::EnsureWritableFolder(dataFolder, error)) {
        engine::Log::Error("[Game]: {0}", error);
        return 1;
    }
    engine::FolderLock folderLock;  // held until the game has quit and saved
    if (folderLock.Acquire(dataFolder, error) != engine::FolderLock::Outcome::Locked) {
        engine::Log::Error("[Game]: {0}", error);
        return 1;
    }
    engine::DataFolder::Set(dataFolder);
    engine::Log::Info("[Game]: content from {0}", engine::ContentFolder::Path().string());

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = dataFolder;
    if (options.seed) runtimeOptions.seed = *options.seed;
    engine::Runtime runtime(runtimeOptions);
    // The first picture's text is baked while the window opens. A run without one never bakes it.
    if (!options.headless) engine::ui::Font::PrepareInBackground(curbside::BootScene::TITLE);
    // A screenshot is a picture, not a session: like a headless run it needs no sound device.
    const bool windowed = !options.headless && options.screenshot.empty();
    engine::Audio::SetHeadless(!windowed);

    // The window (or the screenshot's size) comes first: the board camera frames the level for
    // the screen's shape when the level loads.
    engine::platform::App app;
    engine::Screen::SetSize(options.window.width, options.window.height);
    if (windowed) {
        engine::platform::App::Options windowOptions;
        windowOptions.width = options.window.width;
        windowOptions.height = options.window.height;
        windowOptions.colourMarks = ColourMarks(options);
        windowOptions.started = started;
        if (!app.Open(windowOptions, error)) {
            engine::Log::Error("[Game]: no window could be opened ({0}); --headless plays without one", error);
            return 1;
        }
        engine::platform::PlatformLinks::Install();
        InstallScreenPlatform();
        // The settings' switch shows or hides the marks at once; the preference keeps it for later runs.
        curbside::SettingsColourMarksToggleButton::SetListener(
            [&app, &options](bool on) { app.Renderer().SetColourMarks(on || options.colourMarks); });
    }

    AutoPlay* autoplay = nullptr;
    if (windowed) {
        // The loading screen's minimum is the player's time: the wall clock.
        curbside::GameLoading::SetClock(
            [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); });
    }
    if (!StartGame(options, windowed, autoplay)) return 1;

    int exitCode = 0;
    if (windowed) {
        app.Run(runtime, options.frames, [] { return !stopSignal; });
        app.Close();  // gone at once; the save below may still take a moment
        // Logged: a game that could never show its world saves nothing of the run.
        if (app.Failed()) return 1;
    } else {
        RunHeadless(options);
        if (!options.screenshot.empty() && !WriteScreenshot(options)) exitCode = 1;
    }
    if (std::string failure; GameSetup::HasFailed(failure)) return 1;  // nothing of a run that never started is saved
    if (autoplay && !autoplay->AllWon()) exitCode = 1;
    runtime.Quit();
    if (!FinishRun(options)) exitCode = 1;
    return exitCode;
}

}  // namespace game
