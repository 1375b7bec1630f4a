#pragma once
// Sets up the engine for the game and runs the main loop: in a window by default, headless with
// --headless, and without a visible window for --screenshot.

#include "game/CommandLine.h"

#include <chrono>

namespace game {

class AutoPlay;

class GameApp {
public:
    static constexpr const char* VERSION = "0.1.0";
    // The player's choice of shape marks on passengers and buses: 1 on, 0 (the default) off.
    static constexpr const char* COLOUR_MARKS_PREF = "colour_marks";
    // Frames a headless run gives the boot and the loading screen before its own frames start.
    static constexpr long long MAX_BOOT_FRAMES = 60 * 60;
    // Returns the process exit code: 0 on a clean quit, 1 on a fatal configuration or data
    // folder error, a window that cannot open or a screenshot that cannot be written.
    static int Run(const CommandLine& options);

private:
    static bool ColourMarks(const CommandLine& options);
    // The display's refresh rate and the screen saver, for the framework's screen settings.
    static void InstallScreenPlatform();
    // The services, the game scene, the tap script and the autoplay (when asked for); false
    // (logged) when the game cannot start.
    static bool StartGame(const CommandLine& options, bool windowed, AutoPlay*& autoplay);
    static AutoPlay* StartAutoPlay(const CommandLine& options, bool windowed);
    // The state file and the save after the loop; false (logged) when either failed.
    static bool FinishRun(const CommandLine& options);
    // Fixed steps of 1/60 s, unpaced: the frames asked for, or until a quit.
    static void RunHeadless(const CommandLine& options);
    static bool WriteScreenshot(const CommandLine& options);
};

}  // namespace game
