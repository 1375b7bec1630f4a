#pragma once
// The power-up band of the HUD: one button per power-up of the database, in its order, made at
// start and hidden until the level that offers it (every one in a play-test); the message that
// floats up above the band when a power-up is used; and the purchase pop-up. Each frame the
// buttons whose behaviour changed are redrawn.
//
//   PUUIController* band = PUUIController::Build(bandRect->transform(), pageRoot->transform());

#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "engine/Behaviour.h"
#include "engine/Prefab.h"
#include "powerups/PUType.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class PUBehavior;
class PUController;
class PUUIBehavior;
class PUUIPurchasePanel;

class PUUIController final : public engine::Behaviour {
public:
    static constexpr const char* LAYOUT = "powerups_panel.json";
    static constexpr const char* BUTTON_LAYOUT = "powerups_button.json";
    static constexpr float FLOATING_TEXT_RISE = 50.0f;
    static constexpr float FLOATING_TEXT_PADDING = 36.0f;

    // Authored.
    engine::Transform* container = nullptr;
    engine::Prefab buttonTemplate;
    engine::ui::RectTransform* floatingTextRectTransform = nullptr;
    engine::ui::Text* floatingText = nullptr;
    float floatingTextDelay = 1.0f;
    Ease::Type floatingTextEasing = Ease::Type::QuartOut;
    PUUIPurchasePanel* powerUpPurchasePanel = nullptr;

    // The band's layout under band and the purchase pop-up under popUpParent (so that it covers
    // the page); null (logged) when the band's layout cannot be built.
    static PUUIController* Build(engine::Transform* band, engine::Transform* popUpParent);
    void BindLayout(engine::GameObject* root);

    void Initialise(PUController* powerUpController);
    // The level at index is built: the buttons it offers pop in.
    void OnLevelStarted(int levelIndex);
    void RedrawPanels();
    void OnPowerUpUsed(PUBehavior* behavior);
    void SpawnFloatingText(const std::string& text);
    void HidePanels();
    void HidePanel(PUType type);
    void ShowPanels();
    void ShowPanel(PUType type);
    PUUIBehavior* GetPanel(PUType type) const;

    PUUIPurchasePanel* PowerUpPurchasePanel() const { return powerUpPurchasePanel; }
    const std::vector<PUUIBehavior*>& UIBehaviors() const { return uiBehaviors; }
    engine::ui::RectTransform* PanelRect() const { return rectTransform; }

    void Update() override;

private:
    PUController* powerUpController = nullptr;
    std::vector<PUUIBehavior*> uiBehaviors;
    float defaultFloatingTextWidth = 0.0f;
    glm::vec2 defaultFloatingTextPosition{0.0f};
    TweenCase::Ptr floatingTextTweenCase;
    engine::ui::RectTransform* rectTransform = nullptr;
};

}  // namespace curbside
