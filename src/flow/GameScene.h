#pragma once
// Assembly of the game scene's scripts holder: the level database and the game settings are
// read from content, then the holder object gets its controllers (LevelController first, so
// that GameController finds it when it wakes).

#include <string>

namespace curbside {

// False, with a message for the player's terminal, when the level database has no playable
// level; nothing is created then. Bad level files are logged and left out.
bool BuildGameScene(std::string& error);

}  // namespace curbside
