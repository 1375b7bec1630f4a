#pragma once
// The removal of ads, bought once: it gives nothing itself (the ad manager reads its record) and
// leaves the page. The starter pack hides it too, for the rest of the run only.

#include "economy/IAPStoreOffer.h"

namespace curbside {

class NoAdsOffer final : public IAPStoreOffer {
public:
    void Bind(const IAPStoreOfferData& data, UIIAPStore* page) override;
    void ApplyOffer() override;
    void OnDestroy() override;

private:
    int starterPackListenerId = 0;
};

}  // namespace curbside
