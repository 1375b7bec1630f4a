/*
 * Shows and closes the offer to remove ads, and takes it away once that purchase completes.
 * BindLayout must run before Initialise, which wires the buttons and listeners and sets the hidden
 * look. The object's active flag is the open state, so it is set before the opening animation and
 * cleared only after the closing one. Callbacks hold the pop-up weakly because they can outlive
 * it.
 */
#include "flow/UINoAdsPopUp.h"

#include "core/ui/UIController.h"
#include "economy/IAPButton.h"
#include "economy/IAPManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "flow/PageTools.h"

namespace curbside {

void UINoAdsPopUp::BindLayout() {
    engine::GameObject* root = gameObject();
    backFade = PageTools::Fade(root, "Back");
    panelScalable = PageTools::Scale(root, "Panel");
    smallCloseButton = PageTools::Button(root, "Panel/CloseSmall");
    bigCloseButton = PageTools::Button(root, "Panel/CloseBig");
    removeAdsButton = PageTools::Button(root, "Panel/Buy");
    if (removeAdsButton) removeAdsIAPButton = IAPButton::Attach(removeAdsButton->gameObject(), ProductKeyType::NoAds);
}

void UINoAdsPopUp::Initialise() {
    engine::Weak<UINoAdsPopUp> self(this);
    auto close = [self] {
        if (auto* popUp = self.Get()) popUp->ClosePanel();
    };
    PageTools::OnClick(bigCloseButton, close);
    PageTools::OnClick(smallCloseButton, close);
    // The price button buys on its own press.
    if (removeAdsIAPButton) {
        // The button's Init waits for the purchase module, so it is handed over as a callback.
        IAPManager::SubscribeOnPurchaseModuleInitted([self] {
            if (auto* popUp = self.Get(); popUp && popUp->removeAdsIAPButton)
                popUp->removeAdsIAPButton->Init(ProductKeyType::NoAds);
        });
    }
    // A second Initialise must not add a second listener, since only one id is kept for OnDestroy
    // to remove.
    if (purchaseListenerId == 0) {
        purchaseListenerId = IAPManager::AddOnPurchaseComplete([self](ProductKeyType key) {
            if (auto* popUp = self.Get(); popUp && key == ProductKeyType::NoAds) popUp->OnForcedAdDisabled();
        });
    }
    backFade.Hide(0.4f, 0, true);
    panelScalable.Hide(1.1f, 0.5f, 0, true);
}

void UINoAdsPopUp::RemoveAdsButton() {
    if (removeAdsIAPButton) removeAdsIAPButton->OnButtonClicked();
}

void UINoAdsPopUp::SetClosable(bool closable) {
    PageTools::SetInteractable(bigCloseButton, closable);
    PageTools::SetInteractable(smallCloseButton, closable);
}

void UINoAdsPopUp::Show() {
    // ClosePanel disabled the close buttons, so each opening has to enable them again.
    SetClosable(true);
    gameObject()->SetActive(true);
    UIController::OnPopupWindowOpened(this);
    engine::Weak<UINoAdsPopUp> self(this);
    // The card pops in only when the 0.2 s background fade has finished.
    backFade.Show(0.2f, 0, false, [self] {
        if (auto* popUp = self.Get()) popUp->panelScalable.Show(1.1f, 0.3f);
    });
}

void UINoAdsPopUp::ClosePanel() {
    if (!IsOpened()) return;
    // IsOpened stays true until the card's 0.4 s hide ends, so it can't stop a second press
    // meanwhile; disabling the buttons does.
    SetClosable(false);
    backFade.Hide(0.2f);
    engine::Weak<UINoAdsPopUp> self(this);
    panelScalable.Hide(1.1f, 0.4f, 0, false, [self] {
        auto* popUp = self.Get();
        if (!popUp) return;
        popUp->gameObject()->SetActive(false);
        UIController::OnPopupWindowClosed(popUp);
    });
}

void UINoAdsPopUp::OnForcedAdDisabled() {
    // Read before the deactivation, which makes IsOpened false. A pop-up that was not open sends
    // no closed report.
    const bool wasOpen = IsOpened();
    gameObject()->SetActive(false);
    if (wasOpen) UIController::OnPopupWindowClosed(this);
}

void UINoAdsPopUp::OnDestroy() {
    if (purchaseListenerId != 0) IAPManager::RemoveOnPurchaseComplete(purchaseListenerId);
    purchaseListenerId = 0;
}

bool UINoAdsPopUp::IsOpened() const {
    return gameObject()->activeSelf();
}

}  // namespace curbside
