/*
 * Hides this offer once the starter pack is bought and refreshes the ads when applied, with a
 * listener that lives from Bind to OnDestroy.
 */
#include "economy/NoAdsOffer.h"

#include "economy/IAPManager.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "publisher/ManagerAds.h"

namespace curbside {

void NoAdsOffer::Bind(const IAPStoreOfferData& data, UIIAPStore* page) {
    IAPStoreOffer::Bind(data, page);
    // The listener may outlive this object, so it holds a weak reference and does nothing once
    // that is gone.
    engine::Weak<NoAdsOffer> self(this);
    starterPackListenerId = IAPManager::AddOnPurchaseComplete([self](ProductKeyType key) {
        if (key != ProductKeyType::StarterPack) return;
        if (NoAdsOffer* live = self.Get()) live->gameObject()->SetActive(false);
    });
}

// The banner goes at once, not at the next start.
void NoAdsOffer::ApplyOffer() {
    ManagerAds::RefreshNoAds();
}

void NoAdsOffer::OnDestroy() {
    IAPStoreOffer::OnDestroy();
    if (starterPackListenerId != 0) IAPManager::RemoveOnPurchaseComplete(starterPackListenerId);
    starterPackListenerId = 0;
}

}  // namespace curbside
