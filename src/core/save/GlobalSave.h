#pragma once
// The whole save: the containers as last flushed (what a load starts from), the working list,
// and the play-time bookkeeping. The array and the list share their container objects.

#include "core/save/SavedDataContainer.h"
#include "engine/Clock.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace curbside {

class GlobalSave {
public:
    using ContainerList = std::vector<std::shared_ptr<SavedDataContainer>>;

    ContainerList saveObjects;
    ContainerList saveObjectsList;
    float gameTime = 0;
    engine::DateTime lastExitTime{};  // 0001-01-01 00:00 until the first flush
    float lastFlushTime = 0;

    float Time() const { return time; }
    void SetTime(float value) { time = value; }
    float GameTime() const { return gameTime + (time - lastFlushTime); }

    // Rebuilds the working list from the stored array and marks every container as not live.
    void Init(float time);
    // Copies the list to the array, refreshes the texts of the live records and the times.
    void Flush();
    // The first container of the working list with this hash, or null.
    SavedDataContainer* Find(std::int32_t hash) const;
    SavedDataContainer* Add(std::shared_ptr<SavedDataContainer> container);

private:
    float time = 0;
};

}  // namespace curbside
