#pragma once
// Assembly of the game scene: the level database, the element templates and the game settings
// are read from content, then the scripts holder gets its controllers (LevelController first, so
// that GameController finds it when it wakes), the coins and the lives, the UI root with the
// game's pages, and the main camera frames every board loaded.

#include <filesystem>
#include <optional>
#include <string>

namespace curbside {

struct GameSceneOptions {
    std::optional<int> startLevelIndex;  // zero-based; the save's level otherwise
    std::filesystem::path levelFile;     // a play-test level instead of the database's choice
    bool dockOnly = false;               // play without buses whatever the game settings say
    // Empty, or "menu", "game", "complete", "gameover": that page is shown over the board once
    // the game runs (for screenshots).
    std::string page;
    bool dev = false;  // the developer controls on the game page
};

// False, with a message for the player's terminal, when there is nothing to play: no playable
// level in the database, or a play-test file that cannot be played. Nothing is created then.
bool BuildGameScene(const GameSceneOptions& options, std::string& error);

}  // namespace curbside
