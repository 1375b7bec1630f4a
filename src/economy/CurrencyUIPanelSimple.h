#pragma once
// A balance panel: the currency's icon, its amount (1.5K style unless told otherwise) and an add
// button for the owning screen to wire. It follows every change of the currency between
// Activate() and Disable().
//
//   auto* coins = CurrencyUIPanelSimple::Build(page->transform());  // content/ui/coins_panel.json
//   coins->AddButton()->AddListener([] { UIController::ShowPage<UIStore>(); });
//
// A panel added by hand gets its fields set before its first frame; with initialiseOnStart it
// initialises itself then (or once the currencies are initialised, whichever is later).

#include "core/ui/UiLayoutCheck.h"
#include "economy/CurrencyType.h"
#include "engine/Behaviour.h"

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class Currency;

class CurrencyUIPanelSimple final : public engine::Behaviour {
public:
    static constexpr const char* LAYOUT = "coins_panel.json";
    static constexpr UiLayoutCheck::MainButton MAIN_BUTTONS[] = {{"AddButton"}};

    // Authored.
    CurrencyType currencyType = CurrencyType::Coins;
    bool initialiseOnStart = true;
    bool updateOnChange = true;
    bool useFormattedAmount = true;
    engine::ui::Text* text = nullptr;
    engine::ui::Image* icon = nullptr;
    engine::ui::Button* addButton = nullptr;

    // Builds the layout under parent and the panel on its root; null (logged) when the layout
    // cannot be built.
    static CurrencyUIPanelSimple* Build(engine::Transform* parent, std::string_view layout = LAYOUT);
    // Finds "Amount", "Icon" and "AddButton" below root (a tree of that layout's shape).
    void BindLayout(engine::GameObject* root);

    // Once: looks the currency up, shows its icon, redraws and activates.
    void Initialise();
    void Redraw();
    void SetAmount(int amount, bool format);
    void Activate();  // follows changes (when updateOnChange)
    void Disable();   // stops following them

    bool IsInitialised() const { return initialised; }
    engine::ui::Text* Text() const { return text; }
    engine::ui::Image* Icon() const { return icon; }
    engine::ui::Button* AddButton() const { return addButton; }
    curbside::Currency* Currency() const { return currency; }
    engine::ui::RectTransform* RectTransform() const { return rectTransform; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    curbside::Currency* currency = nullptr;
    engine::ui::RectTransform* rectTransform = nullptr;
    bool initialised = false;
    int listenerId = 0;
};

}  // namespace curbside
