#pragma once
// The skins the game knows, per tab, and which one of each is selected. Content registers the
// shipped skin templates at start-up; the first one registered in a tab is selected until the
// player picks another. Listeners hear every selection, in the order they subscribed.
//
// Only the selection lives here for now: no prices, no unlocking, nothing saved.

#include "economy/SkinTab.h"
#include "engine/Prefab.h"

#include <functional>
#include <vector>

namespace curbside {

class SkinStoreController {
public:
    using ProductSelectedListener = std::function<void(SkinTab)>;

    // An empty template is refused (logged).
    static void RegisterSkin(SkinTab tab, engine::Prefab prefab);
    static const std::vector<engine::Prefab>& Skins(SkinTab tab);
    // The selected skin's template; an empty one while the tab has no skin.
    static engine::Prefab GetSelectedPrefab(SkinTab tab);
    static int SelectedIndex(SkinTab tab);

    // Selects the tab's skin at index and tells the listeners; an index out of range is logged
    // and changes nothing.
    static void SelectProduct(SkinTab tab, int index);
    // Returns the id that RemoveProductSelectedListener takes; an empty callback gives 0.
    static int AddProductSelectedListener(ProductSelectedListener listener);
    static void RemoveProductSelectedListener(int id);

    static void ResetStatics();

private:
    struct Listener {
        int id;
        ProductSelectedListener callback;
    };
    struct Tab {
        std::vector<engine::Prefab> skins;
        int selected = 0;
    };

    static Tab* Find(SkinTab tab);

    static Tab worldTab;
    static Tab busTab;
    static std::vector<Listener> listeners;
    static int nextListenerId;
};

}  // namespace curbside
