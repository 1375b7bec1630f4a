/*
 * Holds the skin database, the selection for each kind of skin and the ways to own a skin, all in
 * static state. Databases and single skins are merged in by AddDatabase and RegisterSkin; Init
 * then settles the free defaults, the stored selections and the open tab. Buying leads through
 * Unlock to SelectProduct, which records the choice, redraws the page and tells the listeners. A
 * video purchase takes a detour: it waits in static fields until AdsReward counts the video. The
 * lists and selections are pointers into the database, so they depend on its contents.
 */
#include "economy/SkinStoreController.h"

#include "core/save/SaveController.h"
#include "core/ui/UIController.h"
#include "economy/CurrenciesController.h"
#include "economy/UISkinStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "publisher/ManagerAds.h"

#include <algorithm>
#include <set>

namespace curbside {

ENGINE_REGISTER_STATICS(SkinStoreController);

namespace {
// GetProducts returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<SkinData*> NO_SKINS;
}

// Builds one list of skins per tab, parallel to database.tabs. It has to run after tabs or skins
// are added; a skin whose tabId is out of range stays in the database but appears in no list.
void SkinStoreController::RebuildLists() {
    products.assign(database.tabs.size(), {});
    for (SkinData& skin : database.products)
        if (skin.tabId >= 0 && static_cast<std::size_t>(skin.tabId) < products.size())
            products[static_cast<std::size_t>(skin.tabId)].push_back(&skin);
}

// Returns the first tab of the kind, or appends one named after it. Appending leaves the existing
// indices, and so the tabId of each skin, unchanged.
int SkinStoreController::AddTabOf(SkinTab kind) {
    for (std::size_t i = 0; i < database.tabs.size(); ++i)
        if (database.tabs[i].type == kind) return static_cast<int>(i);
    TabData tab;
    tab.type = kind;
    tab.uniqueId = SkinsDatabase::TabTypeName(kind);
    tab.name = tab.uniqueId;
    database.tabs.push_back(std::move(tab));
    return static_cast<int>(database.tabs.size()) - 1;
}

// Merges tabs by uniqueId and translates each skin's tabId through tabMap. If the store has tab A
// at 0 and the added tabs are B and A, B is appended at 1 and tabMap is {1, 0}, so an added skin
// with tabId 0 ends up with 1.
void SkinStoreController::AddDatabase(SkinsDatabase added) {
    std::vector<int> tabMap;
    for (TabData& tab : added.tabs) {
        int index = -1;
        // A tab with an empty id matches nothing and is appended as a new one.
        for (std::size_t i = 0; i < database.tabs.size() && !tab.uniqueId.empty(); ++i)
            if (database.tabs[i].uniqueId == tab.uniqueId) index = static_cast<int>(i);
        if (index < 0) {
            database.tabs.push_back(std::move(tab));
            index = static_cast<int>(database.tabs.size()) - 1;
        }
        tabMap.push_back(index);
    }
    for (SkinData& skin : added.products) {
        if (FindProduct(skin.uniqueId)) {
            engine::Log::Error("[Skin Store]: a second skin '{0}'; the first is kept.", skin.uniqueId);
            continue;
        }
        // The tabId still counts in the added database here, so it is checked against tabMap
        // before it is translated.
        if (skin.tabId < 0 || static_cast<std::size_t>(skin.tabId) >= tabMap.size()) continue;
        skin.tabId = tabMap[static_cast<std::size_t>(skin.tabId)];
        skin.SetTab(database.tabs[static_cast<std::size_t>(skin.tabId)].type);
        database.products.push_back(std::move(skin));
        // A skin that arrives after Init fetches its save record now.
        if (initialised) database.products.back().Init();
    }
    // The coins-for-ads settings are replaced, not merged: the last database added decides.
    database.coinsForAdsAmount = added.coinsForAdsAmount;
    database.currencyForAds = added.currencyForAds;
    RebuildLists();
}

void SkinStoreController::RegisterSkin(SkinTab tab, engine::Prefab prefab) {
    if (!prefab) {
        engine::Log::Error("[Skin Store]: An empty skin template can't be registered.");
        return;
    }
    SkinData skin;
    skin.uniqueId = prefab.name();
    // Repeated names are numbered from 2: a second "Box" becomes "Box 2" and a third "Box 3". The
    // display name stays "Box".
    for (int n = 2; FindProduct(skin.uniqueId); ++n) skin.uniqueId = prefab.name() + " " + std::to_string(n);
    skin.name = prefab.name();
    skin.prefab = std::move(prefab);
    skin.cost = 0;
    skin.tabId = AddTabOf(tab);
    skin.SetTab(tab);
    database.products.push_back(std::move(skin));
    SkinData& added = database.products.back();
    if (initialised) added.Init();
    // Comes after Init, so that with a fetched record the ownership is written there.
    added.SetUnlocked(true);
    RebuildLists();
}

void SkinStoreController::Init() {
    products = database.Init();
    if (storeUI) storeUI->InitTabs([](TabData* tab) { OnTabClicked(tab); });
    // The free default of each kind: the first skin of the first tab of that kind, the tabs taken
    // in the order in which their first skins come in the database.
    std::set<SkinTab> given;
    // With skins in tabs 0, 0, 1 and 2, where tabs 0 and 1 are of one kind and 2 of another, the
    // first and fourth are unlocked: the second repeats a tab, and the third repeats a kind.
    std::set<int> seenTabs;
    for (SkinData& skin : database.products) {
        if (!seenTabs.insert(skin.tabId).second) continue;
        if (!given.insert(skin.Tab()).second) continue;
        skin.SetUnlocked(true);
    }
    selectedProducts.clear();
    for (SkinTab kind : SkinsDatabase::TabTypes) {
        // The stored id is looked for in all tabs of the kind, and dummies are passed over.
        const std::string stored = database[kind];
        SkinData* found = nullptr;
        for (std::size_t t = 0; t < products.size() && !found; ++t) {
            if (database.tabs[t].type != kind) continue;
            for (SkinData* skin : products[t])
                if (skin->uniqueId == stored && !skin->isDummy) {
                    found = skin;
                    break;
                }
        }
        if (!found) {
            // Nothing stored yet, or a skin that no longer ships: the kind's first skin, owned.
            for (std::size_t t = 0; t < products.size() && !found; ++t)
                if (database.tabs[t].type == kind && !products[t].empty()) found = products[t].front();
            if (found) {
                if (!stored.empty())
                    engine::Log::Warning("[Skin Store]: the selected {0} skin '{1}' no longer ships; '{2}' stands in.",
                                         SkinsDatabase::TabTypeName(kind), stored, found->uniqueId);
                found->SetUnlocked(true);
            }
        }
        // A kind without any skin gets no entry, and GetSelectedProductData returns null for it.
        if (found) selectedProducts[kind] = found;
    }
    selectedTab = 0;
    // The first tab marked active opens; with none marked, tab 0 stays selected.
    for (std::size_t t = 0; t < database.tabs.size(); ++t)
        if (database.tabs[t].isActive) {
            selectedTab = static_cast<int>(t);
            break;
        }
    initialised = true;
}

void SkinStoreController::AttachStoreUI(UISkinStore* page) {
    storeUI = page;
}

void SkinStoreController::OpenStore() {
    UIController::ShowPage<UISkinStore>();
}

// A tab that is not in the database is ignored. The index is stored before the page is refreshed,
// so SelectedTabData already gives the new tab.
void SkinStoreController::OnTabClicked(TabData* tab) {
    const int index = TabIndex(tab);
    if (index < 0) return;
    selectedTab = index;
    if (storeUI) {
        storeUI->SetSelectedTab(tab);
        storeUI->InitStoreUI(true);
    }
}

void SkinStoreController::RedrawStore() {
    if (storeUI) storeUI->InitStoreUI(false);
}

void SkinStoreController::RaiseSelected(SkinTab kind, const SkinData* product) {
    // A listener may subscribe or unsubscribe others: those removed meanwhile are skipped,
    // those added first hear the next selection.
    const std::vector<Listener> snapshot = listeners;
    // Running from the copy also keeps a callback alive when it removes itself during its own
    // call.
    for (const Listener& listener : snapshot) {
        bool subscribed =
            std::any_of(listeners.begin(), listeners.end(), [&](const Listener& l) { return l.id == listener.id; });
        if (subscribed) listener.callback(kind, product);
    }
}

// Refuses null, locked and dummy skins and then changes nothing. The selection is stored before
// the redraw and the listeners, so both can read the new one.
bool SkinStoreController::SelectProduct(SkinData* product) {
    if (!product || !product->IsUnlocked() || product->isDummy) return false;
    const SkinTab kind = product->Tab();
    database.SetSelected(kind, product->uniqueId);
    selectedProducts[kind] = product;
    SaveController::MarkAsSaveIsRequired();
    RedrawStore();
    RaiseSelected(kind, product);
    return true;
}

// The index counts the skins of the kind across all its tabs, in database order, the same order
// SelectedIndex uses. Dummies take a place in it, but choosing one returns false.
bool SkinStoreController::SelectProduct(SkinTab kind, int index) {
    std::vector<SkinData*> skins = Skins(kind);
    if (index < 0 || index >= static_cast<int>(skins.size())) {
        engine::Log::Error("[Skin Store]: There is no skin {0} in tab {1}.", index, SkinsDatabase::TabTypeName(kind));
        return false;
    }
    return SelectProduct(skins[static_cast<std::size_t>(index)]);
}

void SkinStoreController::Unlock(SkinData* product) {
    product->SetUnlocked(true);
    // Ownership is worth writing at once, with the coins it cost.
    SaveController::MarkAsSaveIsRequired();
}

// Returns true when the skin is owned at the end of the call. A skin already owned is selected
// whatever the select argument says, and costs nothing.
bool SkinStoreController::BuyProduct(SkinData* product, bool select, bool free) {
    if (!product || product->isDummy) return false;
    if (product->IsUnlocked()) return SelectProduct(product);
    if (free) {
        Unlock(product);
        if (select)
            SelectProduct(product);
        else
            RedrawStore();
        return true;
    }
    if (product->purchaseType == SkinData::PurchaseType::InGameCurrency) {
        // Checked before anything is taken, so a player with too few coins keeps both the balance
        // and the current selection.
        if (!CurrenciesController::HasAmount(product->currency, product->cost)) return false;
        CurrenciesController::Substract(product->currency, product->cost);
        Unlock(product);
        if (select)
            SelectProduct(product);
        else
            RedrawStore();
        return true;
    }
    engine::Log::Info("MANAGER ADS REWARDED");
    // The reward callback carries no data, so the skin and the select flag wait here and must be
    // set before the ad is shown. A later video request replaces them.
    staticProduct = product;
    staticSelect = select;
    ManagerAds::ShowRewardedAd([] { AdsReward(); });
    // False means only that the skin is not owned yet; AdsReward finishes the purchase.
    return false;
}

// For a skin that costs 3 videos, a count going from 1 to 2 is saved and shown, and one going from
// 2 to 3 unlocks it. Without a pending skin nothing is counted.
void SkinStoreController::AdsReward() {
    SkinData* product = staticProduct;
    if (!product) return;
    // Each paid-out video counts once: the pending purchase is spent with it.
    staticProduct = nullptr;
    product->SetRewardedVideoWatchedAmount(product->RewardedVideoWatchedAmount() + 1);
    SaveController::MarkAsSaveIsRequired();
    if (product->RewardedVideoWatchedAmount() >= product->cost) {
        Unlock(product);
        if (staticSelect && SelectProduct(product)) return;  // it redraws the store
    }
    RedrawStore();
}

// Falls back to the first skin in the kind's first non-empty tab, without checking ownership, so a
// caller gets null only when the lists hold none of that kind.
SkinData* SkinStoreController::GetSelectedProductData(SkinTab kind) {
    auto found = selectedProducts.find(kind);
    if (found != selectedProducts.end() && found->second) return found->second;
    for (std::size_t t = 0; t < products.size(); ++t)
        if (database.tabs[t].type == kind && !products[t].empty()) return products[t].front();
    return nullptr;
}

SkinData* SkinStoreController::GetSelectedProductData(const TabData* tab) {
    return tab ? GetSelectedProductData(tab->type) : nullptr;
}

SkinData* SkinStoreController::GetSelectedProductData(int tabId) {
    return GetSelectedProductData(GetTab(tabId));
}

// Without a skin of the kind the result is an empty prefab, which callers can test for.
engine::Prefab SkinStoreController::GetSelectedPrefab(SkinTab kind) {
    SkinData* skin = GetSelectedProductData(kind);
    return skin ? skin->prefab : engine::Prefab();
}

engine::Prefab SkinStoreController::GetSelectedPrefab(int tabId) {
    SkinData* skin = GetSelectedProductData(tabId);
    return skin ? skin->prefab : engine::Prefab();
}

engine::Prefab SkinStoreController::GetSelectedPrefab(const TabData* tab) {
    SkinData* skin = GetSelectedProductData(tab);
    return skin ? skin->prefab : engine::Prefab();
}

// Gives -1 when the kind has no skin to select.
int SkinStoreController::SelectedIndex(SkinTab kind) {
    std::vector<SkinData*> skins = Skins(kind);
    SkinData* selected = GetSelectedProductData(kind);
    auto found = std::find(skins.begin(), skins.end(), selected);
    return found == skins.end() ? -1 : static_cast<int>(found - skins.begin());
}

TabData* SkinStoreController::GetTab(int tabId) {
    if (tabId < 0 || tabId >= static_cast<int>(database.tabs.size())) return nullptr;
    return &database.tabs[static_cast<std::size_t>(tabId)];
}

// Tabs are compared by address, so a copy of a tab is not found and gives -1.
int SkinStoreController::TabIndex(const TabData* tab) {
    for (std::size_t i = 0; i < database.tabs.size(); ++i)
        if (&database.tabs[i] == tab) return static_cast<int>(i);
    return -1;
}

// The reference is to the live list, so it should not be kept across a call that rebuilds the
// lists.
const std::vector<SkinData*>& SkinStoreController::GetProducts(const TabData* tab) {
    const int index = TabIndex(tab);
    if (index < 0 || static_cast<std::size_t>(index) >= products.size()) return NO_SKINS;
    return products[static_cast<std::size_t>(index)];
}

int SkinStoreController::PagesCount(const TabData* tab) {
    return static_cast<int>(GetProducts(tab).size());
}

// Gathers by the skin's kind and not by tab, so several tabs of one kind form a single list. The
// list is a fresh copy, but its pointers lead to the stored skins.
std::vector<SkinData*> SkinStoreController::Skins(SkinTab kind) {
    std::vector<SkinData*> skins;
    for (SkinData& skin : database.products)
        if (skin.Tab() == kind) skins.push_back(&skin);
    return skins;
}

SkinData* SkinStoreController::FindProduct(const std::string& uniqueId) {
    for (SkinData& skin : database.products)
        if (skin.uniqueId == uniqueId) return &skin;
    return nullptr;
}

namespace {
// An empty list has no index to draw, so it gives null, which the random getters pass on.
SkinData* Pick(const std::vector<SkinData*>& from) {
    if (from.empty()) return nullptr;
    return from[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}
}  // namespace

// Draws from all kinds together, leaving out dummies.
SkinData* SkinStoreController::GetRandomLockedProduct() {
    std::vector<SkinData*> locked;
    for (SkinData& skin : database.products)
        if (!skin.IsUnlocked() && !skin.isDummy) locked.push_back(&skin);
    return Pick(locked);
}

SkinData* SkinStoreController::GetRandomUnlockedProduct(SkinTab kind) {
    std::vector<SkinData*> owned;
    for (SkinData* skin : Skins(kind))
        if (skin->IsUnlocked()) owned.push_back(skin);
    return Pick(owned);
}

SkinData* SkinStoreController::GetRandomProduct(SkinTab kind) {
    std::vector<SkinData*> all;
    for (SkinData* skin : Skins(kind))
        if (!skin->isDummy) all.push_back(skin);
    return Pick(all);
}

TabData* SkinStoreController::SelectedTabData() {
    return GetTab(selectedTab);
}

// Ids start at 1, so 0 can tell the caller that an empty callback was refused.
int SkinStoreController::AddProductSelectedListener(ProductDelegate listener) {
    if (!listener) return 0;
    listeners.push_back({nextListenerId, std::move(listener)});
    return nextListenerId++;
}

int SkinStoreController::AddProductSelectedListener(ProductSelectedListener listener) {
    // Tested before wrapping: the lambda around an empty function would itself count as set and
    // would throw when called.
    if (!listener) return 0;
    return AddProductSelectedListener(
        ProductDelegate([listener = std::move(listener)](SkinTab tab, const SkinData*) { listener(tab); }));
}

// An id that is not registered, including 0, removes nothing.
void SkinStoreController::RemoveProductSelectedListener(int id) {
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

// The lists, selections and pending skin point into the database, so they are cleared together
// with it. With initialised false again, skins added next wait for Init to fetch their records.
void SkinStoreController::ResetStatics() {
    database = SkinsDatabase();
    products.clear();
    selectedProducts.clear();
    selectedTab = 0;
    initialised = false;
    storeUI = nullptr;
    staticProduct = nullptr;
    staticSelect = false;
    listeners.clear();
    nextListenerId = 1;
}

}  // namespace curbside
