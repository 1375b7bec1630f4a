#pragma once
// The page over the loaded board between levels: the level number, the coin balance, the lives,
// the play button and the store buttons. Play (or a tap on a passenger) starts the level; the
// page hides itself while a store page is open.

#include "core/tween/TweenCase.h"
#include "core/tween/UIScaleAnimation.h"
#include "core/ui/UIPage.h"
#include "core/ui/UiLayoutCheck.h"
#include "flow/UIMainMenuButton.h"

#include <typeindex>

namespace engine {
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class AddLivesPanel;
class CurrencyUIPanelSimple;
class LivesIndicator;
class UINoAdsPopUp;

class UIMainMenu final : public UIPage {
public:
    static constexpr const char* LAYOUT = "main_menu.json";
    // What the player must be able to press: play, the stores, and the no-ads pop-up's closes.
    static constexpr UiLayoutCheck::MainButton MAIN_BUTTONS[] = {
        {"SafeZone/Play"},
        {"SafeZone/IapStore"},
        {"SafeZone/Skins"},
        {"NoAdsPopUp/Panel/CloseSmall", "NoAdsPopUp"},
        {"NoAdsPopUp/Panel/CloseBig", "NoAdsPopUp"},
    };
    static constexpr float STORE_AD_RIGHT_OFFSET_X = 300;

    // Authored.
    engine::ui::RectTransform* safeZoneTransform = nullptr;
    UIScaleAnimation coinsLabelScalable;
    CurrencyUIPanelSimple* coinsPanel = nullptr;
    engine::ui::Text* levelText = nullptr;
    UIMainMenuButton iapStoreButton;
    UIMainMenuButton noAdsButton;
    UIMainMenuButton skinsButton;
    engine::ui::Button* playButton = nullptr;
    UINoAdsPopUp* noAdsPopUp = nullptr;
    AddLivesPanel* livesPanel = nullptr;
    LivesIndicator* livesIndicator = nullptr;

    // The page with its layout and widgets under parent (the UI root).
    static UIMainMenu* Build(engine::Transform* parent);
    void BindLayout();

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void TapToPlayButton();
    void IAPStoreButton();
    void SkinsButton();
    void OnIapOrSkinsStoreClosed(UIPage* page, std::type_index pageType);
    void NoAdButton();
    void ShowAddLivesPanel();
    void HideAdButton(bool immediately);
    void ShowAdButton(bool immediately);
    void ForceAdPurchased();

    UINoAdsPopUp* NoAdsPopUp() const { return noAdsPopUp; }
    AddLivesPanel* LivesPanel() const { return livesPanel; }
    const UIScaleAnimation& LevelTextScaleAnimation() const { return levelTextScaleAnimation; }
    // The menu of the running game (null without one).
    static UIMainMenu* Instance() { return instance; }
    // The no-ads pop-up of the main menu is open (false without a menu).
    static bool IsNoAdsPopUpOpened();

    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    void UpdateLevelNumber();
    void ShowStoreButtons();
    void HideStoreButtons();

    UIScaleAnimation levelTextScaleAnimation;
    TweenCase::Ptr showHideStoreAdButtonDelayTweenCase;
    TweenCase::Ptr hideTween;
    int storeClosedListenerId = 0;  // while a store page it opened is up

    static inline UIMainMenu* instance = nullptr;
};

}  // namespace curbside
