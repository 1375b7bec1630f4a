#pragma once
// Base of the store's paid offers: one product, its price button, and the "Product_{key}" record
// that remembers it was bought. A product kept for good (non-consumable) leaves the page once
// bought, in this run and every later one; the others stay and can be bought again.

#include "economy/IAPStoreOfferData.h"
#include "economy/IIAPStoreOffer.h"
#include "economy/ProductData.h"
#include "economy/ProductKeyType.h"
#include "engine/Behaviour.h"

#include <optional>

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

namespace curbside {

class IAPButton;
class SimpleBoolSave;
class UIIAPStore;

class IAPStoreOffer : public engine::Behaviour, public IIAPStoreOffer {
public:
    // Authored.
    ProductKeyType productKey = ProductKeyType::NoAds;
    IAPButton* purchaseButton = nullptr;
    UIIAPStore* store = nullptr;

    // Sets the fields from the authored offer and finds the nodes of the card it sits on.
    virtual void Bind(const IAPStoreOfferData& data, UIIAPStore* page);

    void Init() override;
    engine::GameObject* OfferObject() const override;
    float Height() const override;

    virtual void ApplyOffer() = 0;
    virtual void ReapplyOffer() {}
    void OnPurchaseComplete(ProductKeyType key);
    void Disable();

    bool IsNonConsumable() const;
    SimpleBoolSave* Save() const { return save; }
    const std::optional<ProductData>& Product() const { return product; }

    void Awake() override;
    void OnDestroy() override;

protected:
    engine::ui::RectTransform* rect = nullptr;
    SimpleBoolSave* save = nullptr;
    std::optional<ProductData> product;
    int purchaseListenerId = 0;
};

}  // namespace curbside
