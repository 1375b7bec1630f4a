#include "economy/IAPStoreOffer.h"

#include "core/save/SaveController.h"
#include "core/save/SimpleBoolSave.h"
#include "core/ui/UiLayout.h"
#include "economy/IAPButton.h"
#include "economy/IAPManager.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

void IAPStoreOffer::Awake() {
    rect = gameObject()->GetComponent<engine::ui::RectTransform>();
}

void IAPStoreOffer::Bind(const IAPStoreOfferData& data, UIIAPStore* page) {
    if (data.productKey) productKey = *data.productKey;
    store = page;
    // The card's price button is named after the card ("BuyGoldSmall"), so that a script or a
    // test can press it by name.
    purchaseButton = IAPButton::Attach(UiLayout::Find(gameObject(), "Buy" + data.node), productKey);
}

engine::GameObject* IAPStoreOffer::OfferObject() const {
    return gameObject();
}

float IAPStoreOffer::Height() const {
    return rect ? rect->size().y : 0.0f;
}

bool IAPStoreOffer::IsNonConsumable() const {
    return product && product->productType == ProductType::NonConsumable;
}

void IAPStoreOffer::Init() {
    save = SaveController::GetSaveObject<SimpleBoolSave>(IAPManager::SaveName(productKey));
    product = IAPManager::GetProductData(productKey);
    const bool owned = product && (product->isPurchased || (IsNonConsumable() && save && save->value));
    if (owned) {
        ReapplyOffer();
        if (IsNonConsumable()) {
            Disable();
            return;
        }
        if (purchaseButton) purchaseButton->Init(productKey);
        return;
    }
    if (purchaseButton) purchaseButton->Init(productKey);
    if (purchaseListenerId != 0) return;
    engine::Weak<IAPStoreOffer> self(this);
    purchaseListenerId = IAPManager::AddOnPurchaseComplete([self](ProductKeyType key) {
        if (IAPStoreOffer* live = self.Get()) live->OnPurchaseComplete(key);
    });
}

void IAPStoreOffer::OnPurchaseComplete(ProductKeyType key) {
    if (key != productKey) return;
    // Recorded before it is applied: what the offer sets off (the ad manager dropping its banner)
    // reads the record.
    if (save) {
        save->value = true;
        // A purchase is paid for: its record must reach the file even if nothing else changes.
        SaveController::MarkAsSaveIsRequired();
    }
    ApplyOffer();
    if (IsNonConsumable()) Disable();
}

void IAPStoreOffer::Disable() {
    if (purchaseListenerId != 0) IAPManager::RemoveOnPurchaseComplete(purchaseListenerId);
    purchaseListenerId = 0;
    gameObject()->SetActive(false);
}

void IAPStoreOffer::OnDestroy() {
    if (purchaseListenerId != 0) IAPManager::RemoveOnPurchaseComplete(purchaseListenerId);
    purchaseListenerId = 0;
}

}  // namespace curbside
