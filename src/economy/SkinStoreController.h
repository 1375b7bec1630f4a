#pragma once
// The skin store: which skins the game sells per tab, which the player owns, and which one of
// each kind (world, bus) is selected. Ownership and watched videos are kept per skin, the
// selection per kind, in the save container. Listeners hear every selection in the order they
// subscribed: the level controller (the world) first, then the environment (the bus pools).
//
// The shipped skins come from content/skins.json (AddDatabase); code and tests may add free
// skins too (RegisterSkin). Before Init the first skin of each kind stands selected.

#include "core/tween/Callbacks.h"
#include "economy/CurrencyType.h"
#include "economy/SkinData.h"
#include "economy/SkinTab.h"
#include "economy/SkinsDatabase.h"
#include "economy/TabData.h"
#include "engine/Prefab.h"

#include <functional>
#include <map>
#include <vector>

namespace curbside {

class UISkinStore;

class SkinStoreController {
public:
    using ProductDelegate = std::function<void(SkinTab tab, const SkinData* product)>;
    using ProductSelectedListener = std::function<void(SkinTab)>;

    // Appends the tabs and skins of an authored database; a tab whose uniqueId is already known
    // takes the new skins. A skin whose id is already known is logged and left out.
    static void AddDatabase(SkinsDatabase added);
    // A free, owned skin of the kind, in the first tab of that kind (made when there is none).
    // An empty template is refused (logged).
    static void RegisterSkin(SkinTab tab, engine::Prefab prefab);

    // Ownership from the save, the free default skins and every kind's selection.
    static void Init();
    static bool IsInitialised() { return initialised; }
    static void AttachStoreUI(UISkinStore* page);
    static void OpenStore();
    static void OnTabClicked(TabData* tab);

    // False for a locked skin; otherwise stores and announces the selection.
    static bool SelectProduct(SkinData* product);
    // The index-th skin of the kind, in database order; out of range is logged.
    static bool SelectProduct(SkinTab kind, int index);
    // Unlocks (for coins, for nothing when free, or by starting a video) and selects when asked.
    static bool BuyProduct(SkinData* product, bool select, bool free);
    // The pending video purchase's video paid out.
    static void AdsReward();
    static SkinData* PendingVideoProduct() { return staticProduct; }

    static SkinData* GetSelectedProductData(SkinTab kind);
    static SkinData* GetSelectedProductData(const TabData* tab);
    static SkinData* GetSelectedProductData(int tabId);
    static engine::Prefab GetSelectedPrefab(SkinTab kind);
    static engine::Prefab GetSelectedPrefab(int tabId);
    static engine::Prefab GetSelectedPrefab(const TabData* tab);
    // Index among the kind's skins in database order, -1 with none.
    static int SelectedIndex(SkinTab kind);

    static TabData* GetTab(int tabId);
    static int TabIndex(const TabData* tab);
    static const std::vector<SkinData*>& GetProducts(const TabData* tab);
    static int PagesCount(const TabData* tab);
    // Every skin of the kind in database order.
    static std::vector<SkinData*> Skins(SkinTab kind);
    static SkinData* FindProduct(const std::string& uniqueId);

    static SkinData* GetRandomLockedProduct();
    static SkinData* GetRandomUnlockedProduct(SkinTab kind);
    static SkinData* GetRandomProduct(SkinTab kind);

    static TabData* SelectedTabData();
    static int TabsCount() { return static_cast<int>(database.tabs.size()); }
    static int CoinsForAdsAmount() { return database.coinsForAdsAmount; }
    static CurrencyType CoinsForAdsCurrency() { return database.currencyForAds; }
    static const SkinsDatabase& Database() { return database; }

    // Returns the id that RemoveProductSelectedListener takes; an empty callback gives 0.
    static int AddProductSelectedListener(ProductDelegate listener);
    static int AddProductSelectedListener(ProductSelectedListener listener);
    static void RemoveProductSelectedListener(int id);

    static void ResetStatics();

private:
    struct Listener {
        int id;
        ProductDelegate callback;
    };

    static void RebuildLists();
    static int AddTabOf(SkinTab kind);
    static void Unlock(SkinData* product);
    static void RaiseSelected(SkinTab kind, const SkinData* product);
    static void RedrawStore();

    static inline SkinsDatabase database;
    static inline std::vector<std::vector<SkinData*>> products;
    static inline std::map<SkinTab, SkinData*> selectedProducts;
    static inline int selectedTab = 0;
    static inline bool initialised = false;
    static inline UISkinStore* storeUI = nullptr;
    static inline SkinData* staticProduct = nullptr;
    static inline bool staticSelect = false;
    static inline std::vector<Listener> listeners;
    static inline int nextListenerId = 1;
};

}  // namespace curbside
