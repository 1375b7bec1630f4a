/*
 * Shows one currency's balance and keeps it current. Build makes the layout and binds its parts;
 * Start then has Initialise run once the currencies are ready, which looks the currency up,
 * dresses the icon, draws the amount and, with updateOnChange, subscribes. While subscribed, a
 * change comes back through Redraw, which reads the live balance. Disable ends the subscription,
 * and OnDestroy calls it.
 */
#include "economy/CurrencyUIPanelSimple.h"

#include "core/ui/UiLayout.h"
#include "economy/CurrenciesController.h"
#include "economy/CurrenciesHelper.h"
#include "economy/CurrencyIcon.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace curbside {

namespace {
constexpr const char* TAG = "[Currency Syste]";
}

CurrencyUIPanelSimple* CurrencyUIPanelSimple::Build(engine::Transform* parent, std::string_view layout) {
    engine::GameObject* root = UiLayout::Build(layout, parent, MAIN_BUTTONS);
    if (!root) {
        engine::Log::Error("{0}: The balance panel could not be built from {1}.", TAG, layout);
        return nullptr;
    }
    auto* panel = root->AddComponent<CurrencyUIPanelSimple>();
    panel->BindLayout(root);
    return panel;
}

void CurrencyUIPanelSimple::BindLayout(engine::GameObject* root) {
    text = UiLayout::FindComponent<engine::ui::Text>(root, "Amount");
    icon = UiLayout::FindComponent<engine::ui::Image>(root, "Icon");
    addButton = UiLayout::FindComponent<engine::ui::Button>(root, "AddButton");
    if (!text || !icon)
        engine::Log::Error("{0}: The balance panel's layout lacks {1}.", TAG, !text ? "its Amount label" : "its Icon");
}

void CurrencyUIPanelSimple::Awake() {
    rectTransform = gameObject()->GetComponent<engine::ui::RectTransform>();
}

// Fields are authored after the component is added, so the panel waits for its first frame.
void CurrencyUIPanelSimple::Start() {
    if (!initialiseOnStart || initialised) return;
    // The callback may be held until the currencies are initialised, and the panel may be
    // destroyed by then; the weak reference makes it do nothing in that case.
    engine::Weak<CurrencyUIPanelSimple> self(this);
    CurrenciesController::InvokeOrSubcrtibe([self] {
        if (CurrencyUIPanelSimple* panel = self.Get()) panel->Initialise();
    });
}

void CurrencyUIPanelSimple::Initialise() {
    if (initialised) return;
    if (!rectTransform) rectTransform = gameObject()->GetComponent<engine::ui::RectTransform>();
    currency = CurrenciesController::GetCurrency(currencyType);
    if (!currency) return;  // logged; a later call may still find it
    initialised = true;
    if (icon) {
        const std::string sprite = CurrencyIcon::SpriteName(currency->icon);
        icon->SetSprite(sprite);
        icon->SetColor(CurrencyIcon::Tint(sprite));
    }
    // A listener hears only later changes, so the present balance is drawn here.
    Redraw();
    Activate();
}

void CurrencyUIPanelSimple::Redraw() {
    if (currency) SetAmount(currency->Amount(), useFormattedAmount);
}

void CurrencyUIPanelSimple::SetAmount(int amount, bool format) {
    if (text) text->SetText(format ? CurrenciesHelper::Format(amount) : std::to_string(amount));
}

void CurrencyUIPanelSimple::Activate() {
    // An id of 0 means not subscribed, as listener ids start at 1. A second subscription would
    // overwrite the first id, and that listener could no longer be removed.
    if (!updateOnChange || !currency || listenerId != 0) return;
    // The listener holds a bare pointer to this panel, so Disable must run before the panel goes.
    listenerId = currency->AddListener([this](curbside::Currency&, int) { Redraw(); });
}

void CurrencyUIPanelSimple::Disable() {
    if (listenerId == 0) return;
    // The currencies go with their controller; a panel that outlives it has nothing to leave.
    if (CurrenciesController::IsInitialised() && CurrenciesController::GetCurrency(currencyType) == currency)
        currency->RemoveListener(listenerId);
    // Activate can subscribe again after this but does not redraw: a change missed meanwhile shows
    // at the next change or Redraw.
    listenerId = 0;
}

void CurrencyUIPanelSimple::OnDestroy() {
    Disable();
}

}  // namespace curbside
