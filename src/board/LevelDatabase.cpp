/*
 * Turns level numbers into level records and picks which level to show next. GetRandomLevelIndex
 * walks the list in order first, then honours a replay, then draws at random, with the last
 * playable level as the final fallback. GetLevel accepts whatever number comes out, because it
 * clamps. Placeholders stay in the list and are told apart only by IsPlayable.
 */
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

bool LevelDatabase::HasPlayableLevel() const {
    return std::any_of(levels.begin(), levels.end(), [](const LevelData& level) { return level.IsPlayable(); });
}

const LevelData& LevelDatabase::GetLevel(int levelIndex) const {
    static const LevelData EMPTY_LEVEL = LevelData::Placeholder("");
    if (levels.empty()) {
        engine::Log::Error("[Level Database]: There are no levels in the database.");
        return EMPTY_LEVEL;
    }
    int last = static_cast<int>(levels.size()) - 1;
    // With 5 levels, -1 gives level 0 and 9 gives level 4. The reference points into levels, so it
    // is valid only until that list changes.
    return levels[static_cast<std::size_t>(std::clamp(levelIndex, 0, last))];
}

// The replay test asks levels.empty() before clamping because std::clamp needs low <= high, and
// count - 1 is -1 for an empty list.
int LevelDatabase::GetRandomLevelIndex(int displayLevelNumber, int lastPlayedLevelNumber, bool replayingLevel) const {
    int count = static_cast<int>(levels.size());
    if (displayLevelNumber >= 0 && displayLevelNumber < count) return displayLevelNumber;
    // The replayed number is kept as it is (GetLevel clamps it); only what it names must play.
    if (replayingLevel && (levels.empty() || IsPlayableIndex(std::clamp(lastPlayedLevelNumber, 0, count - 1))))
        return lastPlayedLevelNumber;
    if (replayingLevel)
        engine::Log::Warning(
            "[Level Database]: Level {0} cannot be played again (its file is unusable); another level "
            "is drawn.",
            lastPlayedLevelNumber);
    return DrawRandomLevelIndex(lastPlayedLevelNumber);
}

bool LevelDatabase::IsPlayableIndex(int index) const {
    return index >= 0 && index < static_cast<int>(levels.size()) &&
           levels[static_cast<std::size_t>(index)].IsPlayable();
}

int LevelDatabase::DrawRandomLevelIndex(int lastPlayedLevelNumber) const {
    int count = static_cast<int>(levels.size());
    // 10 levels allow 320 draws; a single level would get only 32, so the minimum raises it to 64.
    int draws = std::max(MIN_RANDOM_DRAWS, RANDOM_DRAWS_PER_LEVEL * count);
    for (int i = 0; i < draws && count > 0; ++i) {
        int index = engine::Random::Range(0, count);
        const LevelData& level = levels[static_cast<std::size_t>(index)];
        if (!level.IsPlayable()) continue;
        // The last played level is accepted even when it is not marked for the randomiser.
        if (index == lastPlayedLevelNumber || level.UseInRandomizer()) return index;
    }
    engine::Log::Warning(
        "[Level Database]: No level could be drawn at random after {0} tries; the last playable level is used.", draws);
    return LastPlayableIndex();
}

// The last level when none can be played: the caller has to be given an index in the list.
int LevelDatabase::LastPlayableIndex() const {
    for (int index = static_cast<int>(levels.size()) - 1; index >= 0; --index)
        if (IsPlayableIndex(index)) return index;
    // An empty list gives 0 rather than -1, which GetLevel then answers with its empty
    // placeholder.
    return std::max(0, static_cast<int>(levels.size()) - 1);
}

}  // namespace curbside
