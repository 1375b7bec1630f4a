#pragma once
// The purchase manager: the authored products by key and by store id, and the billing wrapper
// behind which the store's service sits. Offers buy through it and hear of completed and failed
// purchases through its events. Everything is static and lives for the run.
//
//   IAPManager::Initialise(IAPSettings::Load());   // once, at start-up
//   IAPManager::SubscribeOnPurchaseModuleInitted([] { ... });
//   IAPManager::BuyProduct(ProductKeyType::GoldSmall);

#include "core/tween/Callbacks.h"
#include "economy/BaseIAPWrapper.h"
#include "economy/IAPItem.h"
#include "economy/IAPSettings.h"
#include "economy/PurchaseFailureReason.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace curbside {

class IAPManager {
public:
    using ProductCallback = std::function<void(ProductKeyType)>;
    using ProductFailCallback = std::function<void(ProductKeyType, PurchaseFailureReason)>;

    static constexpr const char* NETWORK_ERROR_MESSAGE = "Network error. Please try again later";
    static constexpr const char* SAVE_PREFIX = "Product_";

    // Once: maps the items and starts the wrapper (the dummy one), which reports ready.
    static void Initialise(const IAPSettings& settings);
    static bool IsInitialised() { return isInitialised; }
    static void OnModuleInitialised();
    static void SubscribeOnPurchaseModuleInitted(SimpleCallback callback);

    static const IAPItem* GetIAPItem(ProductKeyType key);
    static const IAPItem* GetIAPItem(const std::string& id);
    // The settings the manager was initialised with (the offers of the page among them).
    static const IAPSettings& Settings() { return settings; }

    static void BuyProduct(ProductKeyType key);
    static void RestorePurchases();
    static std::optional<ProductData> GetProductData(ProductKeyType key);
    static bool IsSubscribed(ProductKeyType key);
    // "USD 0.00", or empty when the wrapper has no data for the product.
    static std::string GetProductLocalPriceString(ProductKeyType key);

    static void OnPurchaseCompled(ProductKeyType key);
    static void OnPurchaseFailed(ProductKeyType key, PurchaseFailureReason reason);

    // Listeners of OnPurchaseComplete and OnPurchaseFailded; the id removes one again.
    static int AddOnPurchaseComplete(ProductCallback callback);
    static void RemoveOnPurchaseComplete(int id);
    static int AddOnPurchaseFailed(ProductFailCallback callback);
    static void RemoveOnPurchaseFailed(int id);

    // "Product_NoAds": the record that keeps a bought product.
    static std::string SaveName(ProductKeyType key);
    // The product's record says it was bought (false while the save is not loaded).
    static bool IsProductOwned(ProductKeyType key);

    // The wrapper Initialise starts instead of the dummy one (a billing service, or a test's own);
    // set before Initialise.
    static void UseWrapper(std::unique_ptr<BaseIAPWrapper> replacement) { wrapper = std::move(replacement); }
    static BaseIAPWrapper* Wrapper() { return wrapper.get(); }

    static void ResetStatics();

private:
    template <typename Callback>
    struct Listener {
        int id;
        Callback callback;
    };

    static inline std::map<ProductKeyType, IAPItem> productsTypeToProductLink;
    static inline std::map<std::string, IAPItem> productsKeyToProductLink;
    static inline bool isInitialised = false;
    static inline bool initialiseCalled = false;
    static inline std::unique_ptr<BaseIAPWrapper> wrapper;
    static inline IAPSettings settings;
    static inline std::vector<SimpleCallback> onPurchaseModuleInitted;
    static inline std::vector<Listener<ProductCallback>> onPurchaseComplete;
    static inline std::vector<Listener<ProductFailCallback>> onPurchaseFailded;
    static inline int nextListenerId = 1;
};

}  // namespace curbside
