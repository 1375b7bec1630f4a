#pragma once
// The pop-up that sells a pack of one power-up: its picture, "x" and the pack size, its text,
// the price with the currency's icon on the buy button, the player's balance, and two ways to
// close it (the cross and the big button). A purchase the player cannot pay for leaves it open.

#include "core/ui/IPopupWindow.h"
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

class CurrencyUIPanelSimple;
class PUSettings;

class PUUIPurchasePanel final : public engine::Behaviour, public IPopupWindow {
public:
    static constexpr const char* LAYOUT = "powerups_purchase.json";
    static constexpr const char* AMOUNT_FORMAT = "x{0}";

    // Authored.
    engine::ui::RectTransform* safeAreaTransform = nullptr;
    engine::GameObject* powerUpPurchasePanel = nullptr;
    engine::ui::Image* powerUpPurchasePreview = nullptr;
    engine::ui::Image* powerUpPurchasePreviewBack = nullptr;
    engine::ui::Text* powerUpPurchaseTitleText = nullptr;
    engine::ui::Text* powerUpPurchaseAmountText = nullptr;
    engine::ui::Text* powerUpPurchaseDescriptionText = nullptr;
    engine::ui::Text* powerUpPurchasePriceText = nullptr;
    engine::ui::Image* powerUpPurchaseIcon = nullptr;
    engine::ui::Button* purchaseButton = nullptr;
    engine::ui::Button* smallCloseButton = nullptr;
    engine::ui::Button* bigCloseButton = nullptr;
    CurrencyUIPanelSimple* currencyPanel = nullptr;

    // Builds the layout under parent, closed; null (logged) when it cannot be built.
    static PUUIPurchasePanel* Build(engine::Transform* parent, std::string_view layout = LAYOUT);
    void BindLayout(engine::GameObject* root);

    void Initialise();
    void Show(PUSettings* settings);
    void PurchasePUButton();
    void ClosePurchasePUPanel();

    bool IsOpened() const override;
    PUSettings* Settings() const { return settings; }

private:
    PUSettings* settings = nullptr;
    bool wired = false;
};

}  // namespace curbside
