#pragma once
// The game's start-up: the core services first (settings preferences, tween engine, audio), then
// the game scene.

#include "flow/GameScene.h"

#include <string>

namespace game {

class GameSetup {
public:
    static constexpr const char* GAME_SCENE = "Game";

    // Brings the core services up and registers the game scene's builder.
    static void InitialiseServices(const curbside::GameSceneOptions& sceneOptions, bool adsNetwork = true);
    // Loads the game scene. False, with the reason, on a fatal configuration error (no
    // playable level).
    static bool LoadGameScene(std::string& error);
};

}  // namespace game
