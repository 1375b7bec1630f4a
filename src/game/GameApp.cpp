#include "game/GameApp.h"

#include "game/AppLifecycle.h"
#include "game/GameSetup.h"
#include "game/StateReport.h"
#include "game/TapScript.h"

#include "core/save/SaveController.h"
#include "engine/Files.h"
#include "engine/FolderLock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace game {

namespace {
std::atomic<bool> stopSignal{false};
void OnSignal(int) {
    stopSignal = true;
}
}  // namespace

int GameApp::Run(const CommandLine& options) {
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

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = dataFolder;
    if (options.seed) runtimeOptions.seed = *options.seed;
    engine::Runtime runtime(runtimeOptions);

    AppLifecycle::Create();
    curbside::GameSceneOptions sceneOptions;
    if (options.level) sceneOptions.startLevelIndex = *options.level - 1;
    sceneOptions.levelFile = options.levelFile;
    sceneOptions.dockOnly = options.dockOnly;
    // Until the end-of-level screens come, the game moves on by itself: at once without a window,
    // after a moment to see the board with one.
    sceneOptions.autoAdvanceDelay = options.headless ? 0.0f : AUTO_ADVANCE_PAUSE;
    GameSetup::InitialiseServices(sceneOptions);
    if (!GameSetup::LoadGameScene(error)) {
        engine::Log::Error("[Game]: {0}", error);
        return 1;
    }
    if (curbside::SaveController::IsSaveUnreadable()) {
        engine::Log::Error("[Game]: the save cannot be read; the game stops so as not to play on without it");
        return 1;
    }
    if (!options.taps.empty()) {
        auto* script = engine::GameObject::Create("Tap Script")->AddComponent<TapScript>();
        for (const TapCell& tap : options.taps) script->taps.emplace_back(tap.x, tap.y);
    }

    constexpr double FRAME = 1.0 / 60.0;
    if (options.frames) {
        for (long long i = 0; i < *options.frames && !runtime.QuitRequested() && !stopSignal; ++i) runtime.Step(FRAME);
    } else {
        auto next = std::chrono::steady_clock::now();
        while (!runtime.QuitRequested() && !stopSignal) {
            runtime.Step(FRAME);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    runtime.Quit();
    int exitCode = 0;
    if (!options.stateOut.empty() && !StateReport::Write(options.stateOut, error)) {
        engine::Log::Error("[Game]: the state could not be written: {0}", error);
        exitCode = 1;
    }
    if (!AppLifecycle::SaveBeforeExit(options.forceSave)) {
        engine::Log::Error("[Game]: the progress of this run could not be saved");
        exitCode = 1;
    }
    return exitCode;
}

}  // namespace game
