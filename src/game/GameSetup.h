#pragma once
// The game's start-up, scene by scene: the publisher's boot scene (its Loader brings the
// publisher services up and asks for consent), the framework's initialiser scene (its modules
// start the core services and load the game scene behind the loading screen), then the game.

#include "flow/GameScene.h"

#include <functional>
#include <string>

namespace game {

struct BootOptions {
    std::string region;   // the player's region; empty: unknown
    std::string consent;  // empty, "accept" or "necessary": the banner's answer when it shows
    bool adsNetwork = true;
};

class GameSetup {
public:
    static constexpr const char* INIT_SCENE = "Init";
    static constexpr const char* GAME_SCENE = "Game";

    // Registers the three scenes. onGameSceneBuilt runs once the game scene stands;
    // onBootDone once the loading screen has gone (the game can be played).
    static void InitialiseServices(const curbside::GameSceneOptions& sceneOptions, const BootOptions& boot,
                                   std::function<void()> onGameSceneBuilt, std::function<void()> onBootDone);
    // Loads the boot scene; the rest follows frame by frame.
    static void StartBoot();
    // True once the game scene failed to build (a fatal configuration error: no playable level,
    // an unreadable save); error then says why and the run has been asked to quit.
    static bool HasFailed(std::string& error);
    static bool IsBootDone();
    static void ResetStatics();
};

}  // namespace game
