#pragma once
// The main menu's "remove ads" offer: a dimmed background and a card with the purchase button
// and two ways to close it. While it is open the board takes no tap.

#include "core/tween/UIFadeAnimation.h"
#include "core/tween/UIScaleAnimation.h"
#include "core/ui/IPopupWindow.h"
#include "engine/Behaviour.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace curbside {

class IAPButton;

class UINoAdsPopUp final : public engine::Behaviour, public IPopupWindow {
public:
    // Authored.
    UIScaleAnimation panelScalable;
    UIFadeAnimation backFade;
    engine::ui::Button* bigCloseButton = nullptr;
    engine::ui::Button* smallCloseButton = nullptr;
    engine::ui::Button* removeAdsButton = nullptr;
    IAPButton* removeAdsIAPButton = nullptr;  // on removeAdsButton: buys "NoAds"

    // Finds "Back", "Panel", "Panel/CloseSmall", "Panel/CloseBig" and "Panel/Buy" below its own
    // object.
    void BindLayout();
    void Initialise();
    void Show();
    void ClosePanel();
    // The removal of ads was bought elsewhere: the offer goes at once.
    void OnForcedAdDisabled();
    void RemoveAdsButton();

    bool IsOpened() const override;
    void OnDestroy() override;

private:
    void SetClosable(bool closable);

    int purchaseListenerId = 0;
};

}  // namespace curbside
