/*
 * Moves the shared containers between the stored array and the working list and keeps the play
 * time. Init must come before Find, which searches only the working list.
 */
#include "core/save/GlobalSave.h"

#include <utility>

namespace curbside {

void GlobalSave::Init(float now) {
    saveObjectsList = saveObjects;
    for (auto& container : saveObjectsList) container->SetRestored(false);
    lastFlushTime = now;
    time = now;
}

void GlobalSave::Flush() {
    saveObjects = saveObjectsList;
    for (auto& container : saveObjectsList) container->FlushObject();
    // With gameTime 100, the last flush at 20 and time 50, this gives 130; moving lastFlushTime to
    // 50 keeps those 30 from being counted twice.
    gameTime += time - lastFlushTime;
    lastFlushTime = time;
    lastExitTime = engine::DateTime::Now();
}

SavedDataContainer* GlobalSave::Find(std::int32_t hash) const {
    for (auto& container : saveObjectsList)
        if (container->hash == hash) return container.get();
    return nullptr;
}

SavedDataContainer* GlobalSave::Add(std::shared_ptr<SavedDataContainer> container) {
    saveObjectsList.push_back(std::move(container));
    return saveObjectsList.back().get();
}

}  // namespace curbside
