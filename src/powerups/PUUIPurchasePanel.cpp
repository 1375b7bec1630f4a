/*
 * Fills and drives a pop-up made from a layout. Build creates it hidden and binds its widgets by
 * path, Initialise hooks up the buttons, and Show writes one PUSettings record into the widgets
 * and reports the opening to UIController. The record from the latest Show stays in the panel, and
 * the purchase button reads it to know what to buy. Widgets missing from the layout are tolerated,
 * so Show tests the ones it calls directly.
 */
#include "powerups/PUUIPurchasePanel.h"

#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIController.h"
#include "core/ui/UiLayout.h"
#include "economy/CurrenciesController.h"
#include "economy/CurrencyIcon.h"
#include "economy/CurrencyUIPanelSimple.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/PageTools.h"
#include "powerups/PUController.h"
#include "powerups/PUSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace curbside {

// The component is added to an already inactive root, so nothing is visible until Show. Build does
// not call Initialise; the buttons get their handlers only once the caller does.
PUUIPurchasePanel* PUUIPurchasePanel::Build(engine::Transform* parent, std::string_view layout) {
    engine::GameObject* root = UiLayout::Build(layout, parent);
    if (!root) {
        engine::Log::Error("[Power Ups]: The purchase pop-up could not be built from {0}.", layout);
        return nullptr;
    }
    root->SetActive(false);
    auto* panel = root->AddComponent<PUUIPurchasePanel>();
    panel->BindLayout(root);
    return panel;
}

void PUUIPurchasePanel::BindLayout(engine::GameObject* root) {
    powerUpPurchasePanel = root;
    safeAreaTransform = UiLayout::FindComponent<engine::ui::RectTransform>(root, "SafeZone");
    powerUpPurchasePreviewBack = UiLayout::FindComponent<engine::ui::Image>(root, "SafeZone/Card/PreviewBack");
    powerUpPurchasePreview = UiLayout::FindComponent<engine::ui::Image>(root, "SafeZone/Card/PreviewBack/Preview");
    powerUpPurchaseTitleText = UiLayout::FindComponent<engine::ui::Text>(root, "SafeZone/Card/Title");
    powerUpPurchaseAmountText = UiLayout::FindComponent<engine::ui::Text>(root, "SafeZone/Card/Amount");
    powerUpPurchaseDescriptionText = UiLayout::FindComponent<engine::ui::Text>(root, "SafeZone/Card/Description");
    powerUpPurchasePriceText = UiLayout::FindComponent<engine::ui::Text>(root, "SafeZone/Card/Purchase/Price");
    powerUpPurchaseIcon = UiLayout::FindComponent<engine::ui::Image>(root, "SafeZone/Card/Purchase/Currency");
    purchaseButton = UiLayout::FindComponent<engine::ui::Button>(root, "SafeZone/Card/Purchase");
    smallCloseButton = UiLayout::FindComponent<engine::ui::Button>(root, "SafeZone/Card/CloseSmall");
    bigCloseButton = UiLayout::FindComponent<engine::ui::Button>(root, "SafeZone/Card/CloseBig");
    if (!purchaseButton || !smallCloseButton || !bigCloseButton)
        engine::Log::Error("[Power Ups]: The purchase pop-up's layout lacks some of its buttons.");
    // The slot is optional: without it currencyPanel stays null and Show skips the balance.
    if (engine::GameObject* slot = UiLayout::Find(root, "SafeZone/CoinsSlot")) {
        currencyPanel = CurrencyUIPanelSimple::Build(slot->transform());
        if (currencyPanel) {
            // Shown from Show, once the currencies are up.
            currencyPanel->initialiseOnStart = false;
            if (currencyPanel->RectTransform()) currencyPanel->RectTransform()->Stretch();
        }
    }
}

void PUUIPurchasePanel::Initialise() {
    if (safeAreaTransform) NotchSaveArea::RegisterRectTransform(safeAreaTransform);
    // A repeated call stops here, so the buttons do not get a second set of handlers. The safe
    // area registration above is repeated.
    if (wired) return;
    wired = true;
    // The handlers hold a weak reference and look the panel up at click time, so a click after the
    // panel is gone does nothing.
    engine::Weak<PUUIPurchasePanel> self(this);
    auto call = [self](void (PUUIPurchasePanel::*handler)()) {
        return [self, handler] {
            if (PUUIPurchasePanel* panel = self.Get()) (panel->*handler)();
        };
    };
    PageTools::OnClick(smallCloseButton, call(&PUUIPurchasePanel::ClosePurchasePUPanel));
    PageTools::OnClick(bigCloseButton, call(&PUUIPurchasePanel::ClosePurchasePUPanel));
    PageTools::OnClick(purchaseButton, call(&PUUIPurchasePanel::PurchasePUButton));
}

void PUUIPurchasePanel::Show(PUSettings* shown) {
    if (!shown) return;
    // Keeps the pointer, not a copy: the record has to stay alive for as long as the purchase
    // button can be pressed.
    settings = shown;
    if (currencyPanel) {
        // The type is set before Initialise and Redraw so that both work with this record's
        // currency. If the currencies are not up yet, the balance is left as it is and the next
        // Show tries again.
        currencyPanel->currencyType = settings->currencyType;
        if (!currencyPanel->IsInitialised() && CurrenciesController::IsInitialised()) currencyPanel->Initialise();
        if (currencyPanel->IsInitialised()) currencyPanel->Redraw();
    }
    if (powerUpPurchasePanel) powerUpPurchasePanel->SetActive(true);
    if (powerUpPurchasePreview) powerUpPurchasePreview->SetSprite(settings->icon);
    if (powerUpPurchasePreviewBack) powerUpPurchasePreviewBack->SetColor(settings->backgroundColor);
    std::string title = settings->name;
    // Changes a copy, byte by byte. The parameter is unsigned char because toupper is undefined
    // for the negative values a plain char can hold.
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
    PageTools::SetText(powerUpPurchaseTitleText, title);
    PageTools::SetText(powerUpPurchaseDescriptionText, settings->description);
    PageTools::SetText(powerUpPurchasePriceText, std::to_string(settings->price));
    PageTools::SetText(powerUpPurchaseAmountText, fmt::format(AMOUNT_FORMAT, settings->purchaseAmount));
    if (powerUpPurchaseIcon) {
        const Currency* currency = CurrenciesController::GetCurrency(settings->currencyType);
        // An unknown currency still goes through SpriteName, with an empty icon name, and the tint
        // below follows whichever sprite that gives.
        const std::string sprite = CurrencyIcon::SpriteName(currency ? currency->icon : "");
        powerUpPurchaseIcon->SetSprite(sprite);
        powerUpPurchaseIcon->SetColor(CurrencyIcon::Tint(sprite));
    }
    UIController::OnPopupWindowOpened(this);
}

void PUUIPurchasePanel::PurchasePUButton() {
    PageTools::PlayButtonSound();
    // Without a record the test stops before PUController is asked for anything.
    if (settings && PUController::PurchasePowerUp(settings->type)) ClosePurchasePUPanel();
}

void PUUIPurchasePanel::ClosePurchasePUPanel() {
    if (powerUpPurchasePanel) powerUpPurchasePanel->SetActive(false);
    UIController::OnPopupWindowClosed(this);
}

bool PUUIPurchasePanel::IsOpened() const {
    return powerUpPurchasePanel && powerUpPurchasePanel->activeSelf();
}

}  // namespace curbside
