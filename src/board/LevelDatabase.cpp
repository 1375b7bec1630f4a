#include "board/LevelDatabase.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>

namespace curbside {

void LevelDatabase::Initialise() {
    for (LevelElement& element : levelElements) element.Initialise();
}

void LevelDatabase::Unload() {
    for (LevelElement& element : levelElements) element.Unload();
}

const LevelData& LevelDatabase::GetLevel(int levelIndex) const {
    static const LevelData EMPTY_LEVEL;
    if (levels.empty()) {
        engine::Log::Error("[Level Database]: There are no levels in the database.");
        return EMPTY_LEVEL;
    }
    int last = static_cast<int>(levels.size()) - 1;
    return levels[static_cast<std::size_t>(std::clamp(levelIndex, 0, last))];
}

int LevelDatabase::GetRandomLevelIndex(int displayLevelNumber, int lastPlayedLevelNumber, bool replayingLevel) const {
    int count = static_cast<int>(levels.size());
    if (displayLevelNumber >= 0 && displayLevelNumber < count) return displayLevelNumber;
    if (replayingLevel) return lastPlayedLevelNumber;
    return DrawRandomLevelIndex(lastPlayedLevelNumber);
}

int LevelDatabase::DrawRandomLevelIndex(int lastPlayedLevelNumber) const {
    int count = static_cast<int>(levels.size());
    int draws = std::max(MIN_RANDOM_DRAWS, RANDOM_DRAWS_PER_LEVEL * count);
    for (int i = 0; i < draws && count > 0; ++i) {
        int index = engine::Random::Range(0, count);
        if (index == lastPlayedLevelNumber) return index;
        if (levels[static_cast<std::size_t>(index)].useInRandomizer) return index;
    }
    engine::Log::Warning("[Level Database]: No level could be drawn at random after {0} tries; the last level is used.",
                         draws);
    return std::max(0, count - 1);
}

}  // namespace curbside
