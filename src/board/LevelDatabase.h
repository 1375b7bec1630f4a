#pragma once
// The catalogue of levels in play order and of the element kinds that can stand on a board.

#include "board/LevelData.h"
#include "board/LevelElement.h"

#include <vector>

namespace curbside {

class LevelDatabase {
public:
    // A bounded number of random draws per level; past it the last level is chosen, so a
    // catalogue where nothing can be drawn does not hang the game.
    static constexpr int RANDOM_DRAWS_PER_LEVEL = 32;
    static constexpr int MIN_RANDOM_DRAWS = 64;

    std::vector<LevelData> levels;
    std::vector<LevelElement> levelElements;

    const std::vector<LevelData>& Levels() const { return levels; }
    const std::vector<LevelElement>& LevelElements() const { return levelElements; }
    std::vector<LevelElement>& LevelElements() { return levelElements; }
    bool IsEmpty() const { return levels.empty(); }
    bool HasPlayableLevel() const;

    // Initialise / Unload every element kind, in catalogue order.
    void Initialise();
    void Unload();

    // The level at the index clamped to the list; it may be a placeholder. An empty catalogue
    // answers a placeholder (and logs), since there is nothing to clamp to.
    const LevelData& GetLevel(int levelIndex) const;
    // Authored levels in order while the displayed number is inside the list (a placeholder
    // too: its turn is skipped by the caller); then the last one again when replaying; then a
    // random pick among those marked for the randomiser. Neither a replay nor a random pick
    // gives a placeholder while a playable level exists: a placeholder cannot be replayed, and
    // it is never drawn, not even as the last played level.
    int GetRandomLevelIndex(int displayLevelNumber, int lastPlayedLevelNumber, bool replayingLevel) const;

private:
    bool IsPlayableIndex(int index) const;
    int DrawRandomLevelIndex(int lastPlayedLevelNumber) const;
    int LastPlayableIndex() const;
};

}  // namespace curbside
