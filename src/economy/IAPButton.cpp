/*
 * The button shows one of two looks, priced or loading, and passes presses to the purchase
 * manager. Attach finds the parts and leaves the loading look; Init fetches the product, and
 * UpdateState picks the look from it. The product is fetched in Init only, so calling UpdateState
 * alone does not notice that the manager has since learned of it.
 */
#include "economy/IAPButton.h"

#include "core/audio/AudioController.h"
#include "core/ui/UiLayout.h"
#include "economy/IAPManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace curbside {

IAPButton* IAPButton::Attach(engine::GameObject* node, ProductKeyType key) {
    if (!node) return nullptr;
    auto* made = node->AddComponent<IAPButton>();
    made->key = key;
    made->button = node->GetComponent<engine::ui::Button>();
    if (!made->button) made->button = node->AddComponent<engine::ui::Button>();
    made->backImage = node->GetComponent<engine::ui::Image>();
    // The authored colour has to be read before SetDisabledState below paints the image, or the
    // unactive colour would come back as the active one.
    if (made->backImage) made->activeBackColour = made->backImage->color();
    made->priceText = UiLayout::FindComponent<engine::ui::Text>(node, "Price");
    made->loadingObject = UiLayout::Find(node, "Loading");
    // The listener holds a weak reference, so a press after this component is gone does nothing.
    engine::Weak<IAPButton> self(made);
    made->button->AddListener([self] {
        if (IAPButton* live = self.Get()) live->OnButtonClicked();
    });
    made->SetDisabledState();
    return made;
}

void IAPButton::Init(ProductKeyType productKey) {
    key = productKey;
    product = IAPManager::GetProductData(key);
    UpdateState();
}

void IAPButton::UpdateState() {
    if (!product) return SetDisabledState();
    if (loadingObject) loadingObject->SetActive(false);
    if (priceText) {
        priceText->gameObject()->SetActive(true);
        // The price string is asked for on every update, unlike the product itself.
        priceText->SetText(IAPManager::GetProductLocalPriceString(key));
    }
    if (backImage) {
        backImage->SetSprite(activeBackSprite);
        backImage->SetColor(activeBackColour);
    }
}

void IAPButton::SetDisabledState() {
    if (loadingObject) loadingObject->SetActive(true);
    if (priceText) priceText->gameObject()->SetActive(false);
    if (backImage) {
        backImage->SetSprite(unactiveBackSprite);
        backImage->SetColor(unactiveBackColour);
    }
}

void IAPButton::OnButtonClicked() {
    if (AudioController::IsAudioModuleEnabled()) AudioController::PlaySound(AudioController::sounds().buttonSound);
    // The key is read at the time of the press, so the listener wired in Attach follows a later
    // Init.
    IAPManager::BuyProduct(key);
}

}  // namespace curbside
