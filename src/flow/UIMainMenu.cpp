/*
 * Runs the menu page: it binds the layout, builds the coin and lives widgets into their slots,
 * slides the side buttons in and out, and routes presses to the game, the stores and the pop-ups.
 * Build must come before Initialise, which records the side buttons' places and wires the clicks.
 * Opening a store hides this page and leaves a listener on the page-closed event that shows it
 * again. The static instance lets other code find the menu without holding a pointer to it.
 */
#include "flow/UIMainMenu.h"

#include "board/LevelController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/SettingsPanel.h"
#include "core/ui/UIController.h"
#include "economy/AddLivesPanel.h"
#include "economy/CurrencyUIPanelSimple.h"
#include "economy/LivesIndicator.h"
#include "economy/LivesManager.h"
#include "economy/UIIAPStore.h"
#include "economy/SkinStoreController.h"
#include "economy/UISkinStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/PageTools.h"
#include "flow/UINoAdsPopUp.h"

#include <memory>

namespace curbside {

// Registers ResetStatics, which drops the instance pointer so that no menu from an earlier run is
// found.
ENGINE_REGISTER_STATICS(UIMainMenu);

namespace {
// A widget built into its slot fills it.
void FillSlot(engine::GameObject* widget) {
    // The builders may return null, and a widget without a RectTransform is left as it is.
    if (!widget) return;
    if (auto* rect = widget->GetComponent<engine::ui::RectTransform>()) rect->Stretch();
}

// Binds only the pointers. The shown and hidden places are set later, by the button's Init.
void BindSideButton(UIMainMenuButton& button, engine::GameObject* root, const char* path) {
    button.rect = PageTools::Rect(root, path);
    button.button = PageTools::Button(root, path);
}
}  // namespace

UIMainMenu* UIMainMenu::Build(engine::Transform* parent) {
    engine::GameObject* root = PageTools::BuildLayout(LAYOUT, "MainMenu", parent, MAIN_BUTTONS);
    // Filled while inactive, so that the widgets wake with their fields set.
    root->SetActive(false);
    auto* page = root->AddComponent<UIMainMenu>();
    page->BindLayout();
    root->SetActive(true);
    return page;
}

void UIMainMenu::BindLayout() {
    engine::GameObject* root = gameObject();
    safeZoneTransform = PageTools::Rect(root, "SafeZone");
    coinsLabelScalable = PageTools::Scale(root, "SafeZone/CoinsSlot");
    // A layout without this slot leaves coinsPanel null, and Initialise then skips its wiring.
    if (engine::GameObject* slot = PageTools::Node(root, "SafeZone/CoinsSlot")) {
        coinsPanel = CurrencyUIPanelSimple::Build(slot->transform());
        if (coinsPanel) FillSlot(coinsPanel->gameObject());
    }
    levelText = PageTools::Text(root, "SafeZone/Level/Text");
    levelTextScaleAnimation = PageTools::Scale(root, "SafeZone/Level");
    playButton = PageTools::Button(root, "SafeZone/Play");
    BindSideButton(iapStoreButton, root, "SafeZone/IapStore");
    BindSideButton(noAdsButton, root, "SafeZone/NoAds");
    BindSideButton(skinsButton, root, "SafeZone/Skins");
    if (engine::GameObject* popUp = PageTools::Node(root, "NoAdsPopUp")) {
        noAdsPopUp = popUp->AddComponent<UINoAdsPopUp>();
        noAdsPopUp->BindLayout();
    }
    // Built before the lives indicator below, which is handed this panel.
    livesPanel = AddLivesPanel::Build(root->transform());
    // Both pop-ups draw over the HUD and the settings gear and column.
    if (noAdsPopUp) UIController::RegisterPopUp(noAdsPopUp->gameObject());
    if (livesPanel) UIController::RegisterPopUp(livesPanel->gameObject());
    if (engine::GameObject* slot = PageTools::Node(root, "SafeZone/LivesSlot")) {
        livesIndicator = LivesIndicator::Build(slot->transform(), livesPanel);
        if (livesIndicator) FillSlot(livesIndicator->gameObject());
    }
}

void UIMainMenu::Initialise() {
    engine::Weak<UIMainMenu> self(this);
    // Turns a member function into a click handler. It holds the page weakly, so a press that
    // arrives after the page is gone does nothing.
    auto call = [self](void (UIMainMenu::*handler)()) {
        return [self, handler] {
            if (auto* page = self.Get()) (page->*handler)();
        };
    };
    if (coinsPanel) {
        coinsPanel->Initialise();
        PageTools::OnClick(coinsPanel->AddButton(), call(&UIMainMenu::IAPStoreButton));
    }
    // The store button sits on the left: it hides behind the left edge.
    iapStoreButton.Init(-STORE_AD_RIGHT_OFFSET_X);
    // Init has to come before Retire, which moves the button to the hidden x that Init stores. It
    // also has to run while the buttons still stand where the layout put them, because it saves
    // that x as the shown place.
    noAdsButton.Init(STORE_AD_RIGHT_OFFSET_X);
    skinsButton.Init(STORE_AD_RIGHT_OFFSET_X);
    // The no-ads button is hidden on every path: it is never drawn, so it never slides either.
    noAdsButton.Retire();
    PageTools::OnClick(iapStoreButton.Button(), call(&UIMainMenu::IAPStoreButton));
    PageTools::OnClick(noAdsButton.Button(), call(&UIMainMenu::NoAdButton));
    PageTools::OnClick(skinsButton.Button(), call(&UIMainMenu::SkinsButton));
    PageTools::OnClick(playButton, call(&UIMainMenu::TapToPlayButton));
    if (noAdsPopUp) noAdsPopUp->Initialise();
    // IsOpened reads the object's active flag, so the pop-up counts as open until it is
    // deactivated here.
    PageTools::SetActive(noAdsPopUp ? noAdsPopUp->gameObject() : nullptr, false);
    if (safeZoneTransform) NotchSaveArea::RegisterRectTransform(safeZoneTransform);
}

void UIMainMenu::UpdateLevelNumber() {
    PageTools::SetText(levelText, PageTools::LevelLabel(LevelController::DisplayLevelNumber()));
}

void UIMainMenu::ShowStoreButtons() {
    iapStoreButton.Show(false);
    skinsButton.Show(false);
}

void UIMainMenu::HideStoreButtons() {
    iapStoreButton.Hide(false);
    skinsButton.Hide(false);
}

void UIMainMenu::PlayShowAnimation() {
    UpdateLevelNumber();
    // Show and hide share this one handle, so starting either cancels the other's delayed button
    // slides. Killing hideTween as well keeps a reopened page from being reported closed.
    KillActive(showHideStoreAdButtonDelayTweenCase);
    KillActive(hideTween);
    // Puts the buttons behind the edge without a slide, so the delayed call below has them enter
    // from there. A button still sliding ignores this and finishes its slide first.
    iapStoreButton.Hide(true);
    noAdsButton.Hide(true);
    skinsButton.Hide(true);
    levelTextScaleAnimation.Show(1.05f, 0.5f);
    coinsLabelScalable.Show(1.1f, 0.5f, 0, true);
    engine::Weak<UIMainMenu> self(this);
    showHideStoreAdButtonDelayTweenCase = Tween::DelayedCall(0.05f, [self] {
        auto* page = self.Get();
        if (!page) return;
        page->HideAdButton(true);
        page->ShowStoreButtons();
    });
    SettingsPanel::ShowPanel(false);
    // Reported at once, without waiting for the buttons, which start to slide 0.05 s later.
    UIController::OnPageOpened(this);
}

void UIMainMenu::PlayHideAnimation() {
    KillActive(showHideStoreAdButtonDelayTweenCase);
    KillActive(hideTween);
    coinsLabelScalable.Hide(1.1f, 0.5f, 0, true);
    levelTextScaleAnimation.Hide(1.05f, 0.5f, 0, true);
    noAdsButton.Hide(false);
    engine::Weak<UIMainMenu> self(this);
    // The slides start at 0.1 s and take 0.3 s by default, so they end at about 0.4 s, before
    // hideTween reports the page closed at 0.5 s. Lengthening the slide or the delay means moving
    // that report too.
    showHideStoreAdButtonDelayTweenCase = Tween::DelayedCall(0.1f, [self] {
        if (auto* page = self.Get()) page->HideStoreButtons();
    });
    SettingsPanel::HidePanel(false);
    hideTween = Tween::DelayedCall(0.5f, [self] {
        if (auto* page = self.Get()) UIController::OnPageClosed(page);
    });
}

void UIMainMenu::TapToPlayButton() {
    // With the lives system not started, the count is not consulted and the level starts.
    PageTools::PlayButtonSound();
    // The same rule as a tap on the board: a level is not started without a life to pay for it.
    if (LivesManager::IsStarted() && LivesManager::Lives() < 1) {
        ShowAddLivesPanel();
        return;
    }
    GameController::StartGame();
}

void UIMainMenu::IAPStoreButton() {
    // While the store is displayed a further press is dropped, so the menu is not hidden and the
    // store not shown a second time.
    if (UIIAPStore* store = UIController::GetPage<UIIAPStore>(); store && store->IsPageDisplayed()) return;
    UIController::HidePage<UIMainMenu>();
    UIController::ShowPage<UIIAPStore>();
    // Zero means no subscription. The check keeps a single listener however often the store is
    // opened before it reports closed; a second one would overwrite the id needed to remove the
    // first.
    if (storeClosedListenerId == 0) {
        engine::Weak<UIMainMenu> self(this);
        storeClosedListenerId =
            UIController::OnPageClosedEvent().Subscribe([self](UIPage* page, std::type_index pageType) {
                if (UIMainMenu* menu = self.Get()) menu->OnIapOrSkinsStoreClosed(page, pageType);
            });
    }
    PageTools::PlayButtonSound();
}

void UIMainMenu::SkinsButton() {
    if (UISkinStore::IsStoreDisplayed()) return;
    PageTools::PlayButtonSound();
    UIController::HidePage<UIMainMenu>();
    SkinStoreController::OpenStore();
    // The menu comes back once the store has closed.
    auto subscription = std::make_shared<int>(0);
    *subscription = UIController::OnPageClosedEvent().Subscribe([subscription](UIPage*, std::type_index pageType) {
        // The event also reports other pages, such as this menu when its own hide ends, so the
        // listener stays until the skin store's type arrives.
        if (pageType != typeid(UISkinStore)) return;
        UIController::OnPageClosedEvent().Unsubscribe(*subscription);
        UIController::ShowPage<UIMainMenu>();
    });
}

void UIMainMenu::OnIapOrSkinsStoreClosed(UIPage* /*page*/, std::type_index pageType) {
    // joins here: the skin store's page, with the skin store.
    if (pageType != typeid(UIIAPStore)) return;
    // Unsubscribes and clears the id before showing the menu, so the next press on the store
    // button subscribes afresh.
    UIController::OnPageClosedEvent().Unsubscribe(storeClosedListenerId);
    storeClosedListenerId = 0;
    UIController::ShowPage<UIMainMenu>();
}

void UIMainMenu::NoAdButton() {
    PageTools::PlayButtonSound();
    if (noAdsPopUp) noAdsPopUp->Show();
}

void UIMainMenu::ShowAddLivesPanel() {
    if (livesPanel) livesPanel->Show();
}

// The no-ads button is never on screen: every path hides it.
void UIMainMenu::HideAdButton(bool immediately) {
    noAdsButton.Hide(immediately);
}

// Hides the button in spite of the name, and ignores its argument.
void UIMainMenu::ShowAdButton(bool /*immediately*/) {
    noAdsButton.Hide(true);
}

void UIMainMenu::ForceAdPurchased() {
    noAdsButton.Hide(true);
}

bool UIMainMenu::IsNoAdsPopUpOpened() {
    return instance && instance->noAdsPopUp && instance->noAdsPopUp->IsOpened();
}

void UIMainMenu::Awake() {
    instance = this;
}

void UIMainMenu::OnDestroy() {
    // A menu destroyed after another one has woken must not clear the newer instance.
    if (instance == this) instance = nullptr;
}

void UIMainMenu::ResetStatics() {
    instance = nullptr;
}

}  // namespace curbside
