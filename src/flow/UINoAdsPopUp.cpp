/*
 * Opens and closes a dialog whose active flag doubles as its open state. Initialise() wires the
 * buttons and hides the visuals; Show() activates the object, fades the background in and then
 * pops the card. ClosePanel() plays both backwards together and deactivates the object at the end.
 * The UI controller is told of the opening at the start and of the closing at the very end.
 */
#include "flow/UINoAdsPopUp.h"

#include "core/ui/UIController.h"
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
}

void UINoAdsPopUp::Initialise() {
    engine::Weak<UINoAdsPopUp> self(this);
    auto close = [self] {
        if (auto* popUp = self.Get()) popUp->ClosePanel();
    };
    PageTools::OnClick(bigCloseButton, close);
    PageTools::OnClick(smallCloseButton, close);
    PageTools::OnClick(removeAdsButton, [self] {
        if (auto* popUp = self.Get()) popUp->RemoveAdsButton();
    });
    // Hidden at once, so that the first Show() has something to animate from.
    backFade.Hide(0.4f, 0, true);
    panelScalable.Hide(1.1f, 0.5f, 0, true);
}

void UINoAdsPopUp::RemoveAdsButton() {
    PageTools::PlayButtonSound();
    // joins here: the offer store's purchase of the "NoAds" product, with the later batch.
    engine::Log::Info("[No Ads Pop Up]: the purchase of the removal of ads is not open yet.");
}

void UINoAdsPopUp::SetClosable(bool closable) {
    PageTools::SetInteractable(bigCloseButton, closable);
    PageTools::SetInteractable(smallCloseButton, closable);
}

void UINoAdsPopUp::Show() {
    // ClosePanel() leaves both close buttons disabled, so each opening has to enable them again.
    SetClosable(true);
    // Activated before the controller is told, so IsOpened() is already true at that point.
    gameObject()->SetActive(true);
    UIController::OnPopupWindowOpened(this);
    engine::Weak<UINoAdsPopUp> self(this);
    // The card waits for the fade to finish: 0.2 s of background, then 0.3 s of card.
    backFade.Show(0.2f, 0, false, [self] {
        if (auto* popUp = self.Get()) popUp->panelScalable.Show(1.1f, 0.3f);
    });
}

void UINoAdsPopUp::ClosePanel() {
    if (!IsOpened()) return;
    // The object stays active during the animation, so IsOpened() remains true and the check above
    // would let a second press through. Disabling the buttons prevents that press.
    SetClosable(false);
    backFade.Hide(0.2f);
    engine::Weak<UINoAdsPopUp> self(this);
    // The card takes 0.4 s and the fade 0.2 s, so the object is switched off by the longer of the
    // two.
    panelScalable.Hide(1.1f, 0.4f, 0, false, [self] {
        auto* popUp = self.Get();
        if (!popUp) return;
        popUp->gameObject()->SetActive(false);
        UIController::OnPopupWindowClosed(popUp);
    });
}

void UINoAdsPopUp::OnForcedAdDisabled() {
    gameObject()->SetActive(false);
}

bool UINoAdsPopUp::IsOpened() const {
    return gameObject()->activeSelf();
}

}  // namespace curbside
