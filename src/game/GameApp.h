#pragma once
// Sets up the engine for the game and runs the main loop.

#include "game/CommandLine.h"

namespace game {

class GameApp {
public:
    static constexpr const char* VERSION = "0.1.0";
    static constexpr float AUTO_ADVANCE_PAUSE = 1.5f;
    // Returns the process exit code: 0 on a clean quit, 1 on a fatal configuration or data
    // folder error.
    static int Run(const CommandLine& options);
};

}  // namespace game
