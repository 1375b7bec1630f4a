#pragma once
// The publisher's purchase manager. It has no store of its own: buying records the kind asked
// for (refCurrent) and hands it to the purchase hook, which the game's offer store installs;
// a store that confirms a purchase calls InvokePurchaseResult, which grants it in the player
// variables. Prices read "0.0".

#include "engine/Behaviour.h"
#include "publisher/PurchaseRef.h"

#include <functional>
#include <string>
#include <vector>

namespace curbside {

class ManagerIAP : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "ManagerIAP";
    static constexpr const char* PRICE_TEXT = "0.0";

    struct Purchase {
        std::string purchaseName;
        PurchaseRef puchaseRef = PurchaseRef::PremiumNoAds;
    };
    using PurchaseHook = std::function<void(PurchaseRef)>;

    std::vector<Purchase> purchases;

    static ManagerIAP* Instance() { return instance; }
    // The component on "ManagerIAP" (created, under "Managers", when there is none).
    static ManagerIAP* Find();

    static void SetPurchaseHook(PurchaseHook hook) { purchaseHook = std::move(hook); }

    static void Init() {}
    static void BuyProduct(PurchaseRef kind);
    static void BuyProduct(const std::string&) {}
    static std::string GetPrice(PurchaseRef) { return PRICE_TEXT; }
    // The first purchase of that kind, else the first of the list; null for an empty list.
    const Purchase* GetPurchase(PurchaseRef kind) const;
    static void InvokePurchaseResult();
    static void PremiumNoAds();
    static void PremiumSkipIt();
    static void RestorePurchases() {}
    static void ManualRestorePurchases();

    static const char* Environment() { return "production"; }
    static bool IsInitialized() { return initialized; }
    static void SetInitialized(bool value) { initialized = value; }
    static PurchaseRef RefCurrent() { return refCurrent; }

    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    static inline ManagerIAP* instance = nullptr;
    static inline bool initialized = false;
    static inline PurchaseRef refCurrent = PurchaseRef::PremiumNoAds;
    static inline PurchaseHook purchaseHook;
};

}  // namespace curbside
