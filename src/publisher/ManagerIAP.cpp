/*
 * Carries a purchase from request to grant through one static value, refCurrent. BuyProduct stores
 * the kind there and calls the hook; InvokePurchaseResult later reads it back and writes the
 * matching player variable. A confirmation names no product, so it grants the kind asked for last.
 * Find supplies the component, whose purchase list GetPurchase searches.
 */
#include "publisher/ManagerIAP.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "publisher/ManagerAds.h"
#include "publisher/ManagerSave.h"

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerIAP);

ManagerIAP* ManagerIAP::Find() {
    if (instance) return instance;
    if (engine::GameObject* object = engine::GameObject::Find(OBJECT_NAME))
        if (auto* found = object->GetComponent<ManagerIAP>()) return instance = found;
    engine::GameObject* managers = engine::GameObject::Find(ManagerAds::MANAGERS_OBJECT_NAME);
    if (!managers) {
        managers = engine::GameObject::Create(ManagerAds::MANAGERS_OBJECT_NAME);
        engine::DontDestroyOnLoad(managers);
    }
    // The new component reaches the instance pointer through its Awake, not here.
    return engine::GameObject::Create(OBJECT_NAME, managers->transform())->AddComponent<ManagerIAP>();
}

void ManagerIAP::Awake() {
    instance = this;
}

void ManagerIAP::OnDestroy() {
    // Another component may have taken over the pointer in its own Awake; the test keeps this one
    // from clearing it.
    if (instance == this) instance = nullptr;
}

void ManagerIAP::BuyProduct(PurchaseRef kind) {
    // Set before the hook runs, so a store that confirms from inside the hook already grants the
    // right kind.
    refCurrent = kind;
    // The game's offer store joins here: it confirms through InvokePurchaseResult.
    if (purchaseHook) purchaseHook(kind);
}

const ManagerIAP::Purchase* ManagerIAP::GetPurchase(PurchaseRef kind) const {
    for (const Purchase& p : purchases)
        if (p.puchaseRef == kind) return &p;
    return purchases.empty() ? nullptr : &purchases.front();
}

void ManagerIAP::PremiumNoAds() {
    ManagerSave::SetBool("PremiumNoAds", true, true);
    engine::Log::Info("Penser à intégrer le Destroy Banner");
}

void ManagerIAP::PremiumSkipIt() {
    ManagerSave::SetBool("PremiumSkipIt", true, true);
}

// Each call grants again because refCurrent is not cleared: after SkipIt1, two calls add 8 + 8 =
// 16 to "SkipIt". A store must call this once per confirmed purchase.
void ManagerIAP::InvokePurchaseResult() {
    switch (refCurrent) {
        case PurchaseRef::PremiumNoAds:
            PremiumNoAds();
            break;
        case PurchaseRef::PremiumSkipIt:
            PremiumSkipIt();
            break;
        case PurchaseRef::SkipIt1:
            ManagerSave::IncreaseInt("SkipIt", 8, true);
            break;
        case PurchaseRef::SkipIt2:
            ManagerSave::IncreaseInt("SkipIt", 20, true);
            break;
        case PurchaseRef::SkipIt3:
            ManagerSave::IncreaseInt("SkipIt", 60, true);
            break;
        case PurchaseRef::SkipIt4:
            ManagerSave::IncreaseInt("SkipIt", 100, true);
            break;
        case PurchaseRef::SkipIt5:
            ManagerSave::IncreaseInt("SkipIt", 250, true);
            break;
        case PurchaseRef::SkipIt6:
            ManagerSave::IncreaseInt("SkipIt", 500, true);
            break;
    }
}

void ManagerIAP::ManualRestorePurchases() {
    // This build runs on neither iOS nor macOS.
    if (initialized) engine::Log::Warning("Restore purchases not supported on this platform.");
}

// The hook is dropped too, so the offer store has to install it again after a reset.
void ManagerIAP::ResetStatics() {
    instance = nullptr;
    initialized = false;
    refCurrent = PurchaseRef::PremiumNoAds;
    purchaseHook = nullptr;
}

}  // namespace curbside
