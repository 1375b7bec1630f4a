/*
 * Keeps the store's products and passes purchases between the game and one billing wrapper.
 * Initialise fills two lookup maps from the settings and starts the wrapper; the manager counts as
 * ready only once OnModuleInitialised is called, which also runs the waiting subscribers.
 * BuyProduct hands a key to the wrapper, while OnPurchaseCompled and OnPurchaseFailed pass an
 * outcome on to the listeners. All state is static and stays until ResetStatics.
 */
#include "economy/IAPManager.h"

#include "core/save/SaveController.h"
#include "core/save/SimpleBoolSave.h"
#include "economy/DummyIAPWrapper.h"
#include "economy/IAPCanvas.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <fmt/format.h>

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(IAPManager);

void IAPManager::ResetStatics() {
    productsTypeToProductLink.clear();
    productsKeyToProductLink.clear();
    isInitialised = false;
    initialiseCalled = false;
    wrapper.reset();
    settings = IAPSettings();
    onPurchaseModuleInitted.clear();
    onPurchaseComplete.clear();
    onPurchaseFailded.clear();
    // Ids start again at 1, so an id kept from before a reset could remove a new listener.
    nextListenerId = 1;
}

void IAPManager::Initialise(const IAPSettings& newSettings) {
    if (isInitialised || initialiseCalled) {
        engine::Log::Info("[IAP Manager]: Module is already initialized!");
        return;
    }
    // Set before the wrapper starts: it may report ready later, and until then isInitialised alone
    // would let a second call through.
    initialiseCalled = true;
    settings = newSettings;
    // The settings drop every item of a doubled key or id, so each map takes each item once.
    for (const IAPItem& item : settings.storeItems) {
        productsTypeToProductLink.emplace(item.productKeyType, item);
        productsKeyToProductLink.emplace(item.ID(), item);
    }
    // A wrapper given through UseWrapper is kept. The maps are full by now, so a wrapper that
    // reports ready at once finds its items.
    if (!wrapper) wrapper = std::make_unique<DummyIAPWrapper>();
    wrapper->Initialise(settings);
}

void IAPManager::OnModuleInitialised() {
    if (isInitialised) return;
    // Set before the callbacks run, so one that subscribes again is called at once and not queued
    // in a list that has already been taken.
    isInitialised = true;
    engine::Log::Info("[IAPManager]: Module is initialized!");
    // A listener may subscribe more while it runs.
    std::vector<SimpleCallback> callbacks = std::move(onPurchaseModuleInitted);
    onPurchaseModuleInitted.clear();
    for (SimpleCallback& callback : callbacks)
        if (callback) callback();
}

void IAPManager::SubscribeOnPurchaseModuleInitted(SimpleCallback callback) {
    if (!callback) return;
    if (isInitialised)
        callback();
    else
        onPurchaseModuleInitted.push_back(std::move(callback));
}

const IAPItem* IAPManager::GetIAPItem(ProductKeyType key) {
    auto found = productsTypeToProductLink.find(key);
    // The pointer leads into the map and holds until ResetStatics clears it.
    return found == productsTypeToProductLink.end() ? nullptr : &found->second;
}

const IAPItem* IAPManager::GetIAPItem(const std::string& id) {
    auto found = productsKeyToProductLink.find(id);
    return found == productsKeyToProductLink.end() ? nullptr : &found->second;
}

// Before the wrapper exists nothing can be bought: the player is told and nothing is given.
void IAPManager::BuyProduct(ProductKeyType key) {
    // This refusal only shows the message; the failed-purchase listeners are not called.
    if (!wrapper || !isInitialised) {
        engine::Log::Warning("[IAP Manager]: {0} cannot be bought before the store is ready.", ProductKeyTypeName(key));
        IAPCanvas::ShowMessage(NETWORK_ERROR_MESSAGE);
        return;
    }
    wrapper->BuyProduct(key);
}

void IAPManager::RestorePurchases() {
    if (!wrapper) {
        engine::Log::Warning("[IAP Manager]: purchases cannot be restored before the store is ready.");
        return;
    }
    wrapper->RestorePurchases();
}

std::optional<ProductData> IAPManager::GetProductData(ProductKeyType key) {
    return wrapper ? wrapper->GetProductData(key) : std::nullopt;
}

bool IAPManager::IsSubscribed(ProductKeyType key) {
    return wrapper && wrapper->IsSubscribed(key);
}

std::string IAPManager::GetProductLocalPriceString(ProductKeyType key) {
    std::optional<ProductData> data = GetProductData(key);
    if (!data) return {};
    return fmt::format("{0} {1}", data->isoCurrencyCode, data->PriceText());
}

void IAPManager::OnPurchaseCompled(ProductKeyType key) {
    // Copied: a listener may unsubscribe (an offer that goes) while the event runs.
    auto listeners = onPurchaseComplete;
    // Because of the copy, a listener removed by an earlier one is still called in this round.
    for (auto& listener : listeners)
        if (listener.callback) listener.callback(key);
}

void IAPManager::OnPurchaseFailed(ProductKeyType key, PurchaseFailureReason reason) {
    engine::Log::Warning("[IAP Manager]: Purchasing - {0} failed: {1}", ProductKeyTypeName(key),
                         PurchaseFailureReasonName(reason));
    auto listeners = onPurchaseFailded;
    for (auto& listener : listeners)
        if (listener.callback) listener.callback(key, reason);
}

int IAPManager::AddOnPurchaseComplete(ProductCallback callback) {
    // Both lists draw ids from this one counter. It starts at 1, which leaves 0 free for
    // IAPStoreOffer to mean no listener.
    const int id = nextListenerId++;
    onPurchaseComplete.push_back({id, std::move(callback)});
    return id;
}

void IAPManager::RemoveOnPurchaseComplete(int id) {
    std::erase_if(onPurchaseComplete, [id](const auto& listener) { return listener.id == id; });
}

int IAPManager::AddOnPurchaseFailed(ProductFailCallback callback) {
    const int id = nextListenerId++;
    onPurchaseFailded.push_back({id, std::move(callback)});
    return id;
}

void IAPManager::RemoveOnPurchaseFailed(int id) {
    std::erase_if(onPurchaseFailded, [id](const auto& listener) { return listener.id == id; });
}

std::string IAPManager::SaveName(ProductKeyType key) {
    // Purchases already saved are found by this name: a changed prefix or product name would leave
    // their records unread.
    return std::string(SAVE_PREFIX) + ProductKeyTypeName(key);
}

bool IAPManager::IsProductOwned(ProductKeyType key) {
    if (!SaveController::IsSaveLoaded()) return false;
    auto* save = SaveController::GetSaveObject<SimpleBoolSave>(SaveName(key));
    return save && save->value;
}

}  // namespace curbside
