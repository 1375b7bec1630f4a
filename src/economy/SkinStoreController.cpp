/*
 * Keeps a list of skin templates and a selected index for each of two tabs, and calls the
 * subscribers when a selection is made. The state is static and lasts until ResetStatics clears
 * it. RegisterSkin appends, so a skin's index is its place in the order of registration;
 * SelectProduct stores such an index and passes the tab to the listeners, which can ask
 * GetSelectedPrefab for the new choice.
 */
#include "economy/SkinStoreController.h"

#include "engine/Log.h"
#include "engine/Statics.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(SkinStoreController);

SkinStoreController::Tab SkinStoreController::worldTab;
SkinStoreController::Tab SkinStoreController::busTab;
std::vector<SkinStoreController::Listener> SkinStoreController::listeners;
// Starts at 1 because 0 is the answer to an empty callback.
int SkinStoreController::nextListenerId = 1;

namespace {
// Skins returns a reference, so an unknown tab needs an empty list that outlives the call.
const std::vector<engine::Prefab> NO_SKINS;
}

SkinStoreController::Tab* SkinStoreController::Find(SkinTab tab) {
    switch (tab) {
        case SkinTab::World:
            return &worldTab;
        case SkinTab::Bus:
            return &busTab;
    }
    engine::Log::Error("[Skin Store]: Unknown skin tab {0}.", static_cast<int>(tab));
    return nullptr;
}

void SkinStoreController::RegisterSkin(SkinTab tab, engine::Prefab prefab) {
    Tab* found = Find(tab);
    if (!found) return;
    if (!prefab) {
        engine::Log::Error("[Skin Store]: An empty skin template can't be registered.");
        return;
    }
    found->skins.push_back(std::move(prefab));
}

const std::vector<engine::Prefab>& SkinStoreController::Skins(SkinTab tab) {
    Tab* found = Find(tab);
    return found ? found->skins : NO_SKINS;
}

engine::Prefab SkinStoreController::GetSelectedPrefab(SkinTab tab) {
    Tab* found = Find(tab);
    if (!found || found->skins.empty()) return {};
    // The index fits the list: SelectProduct checks it, the list just grows, and ResetStatics
    // replaces both together.
    return found->skins[static_cast<std::size_t>(found->selected)];
}

int SkinStoreController::SelectedIndex(SkinTab tab) {
    Tab* found = Find(tab);
    // An empty tab still holds index 0, so it is reported as -1 here.
    return found && !found->skins.empty() ? found->selected : -1;
}

void SkinStoreController::SelectProduct(SkinTab tab, int index) {
    Tab* found = Find(tab);
    if (!found) return;
    if (index < 0 || index >= static_cast<int>(found->skins.size())) {
        engine::Log::Error("[Skin Store]: There is no skin {0} in tab {1}.", index, static_cast<int>(tab));
        return;
    }
    // Stored before the calls, so listeners read the new selection. Picking the same skin again
    // notifies them too.
    found->selected = index;
    // A listener may subscribe or unsubscribe others: those removed meanwhile are skipped,
    // those added first hear the next selection.
    const std::vector<Listener> snapshot = listeners;
    for (const Listener& listener : snapshot) {
        bool subscribed =
            std::any_of(listeners.begin(), listeners.end(), [&](const Listener& l) { return l.id == listener.id; });
        if (subscribed) listener.callback(tab);
    }
}

int SkinStoreController::AddProductSelectedListener(ProductSelectedListener listener) {
    if (!listener) return 0;
    listeners.push_back({nextListenerId, std::move(listener)});
    return nextListenerId++;
}

void SkinStoreController::RemoveProductSelectedListener(int id) {
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

void SkinStoreController::ResetStatics() {
    worldTab = Tab{};
    busTab = Tab{};
    listeners.clear();
    // Numbering starts over, so an id from before the reset must not be used afterwards.
    nextListenerId = 1;
}

}  // namespace curbside
