#pragma once
// The HUD while a level is played: the level number, the power-up band with its buttons, the replay
// button (behind a "leave the level?" pop-up) and, for developers, controls that reload, step
// or jump to a level without a win or a loss.

#include "core/tween/UIScaleAnimation.h"
#include "core/ui/UIPage.h"
#include "core/ui/UiLayoutCheck.h"

#include <optional>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class InputField;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class PUUIController;
class UILevelQuitPopUp;

class UIGame final : public UIPage {
public:
    static constexpr const char* LAYOUT = "game.json";
    static constexpr UiLayoutCheck::MainButton MAIN_BUTTONS[] = {{"SafeZone/Replay"}};

    // Authored.
    engine::ui::RectTransform* safeZoneTransform = nullptr;
    engine::ui::RectTransform* powerUpsBar = nullptr;  // the bar's band
    PUUIController* powerUpsUIController = nullptr;    // the power-up buttons in it
    engine::ui::Button* replayButton = nullptr;
    UILevelQuitPopUp* exitPopUp = nullptr;
    engine::ui::Text* levelText = nullptr;
    engine::GameObject* devOverlay = nullptr;
    engine::ui::InputField* levelInput = nullptr;  // in devOverlay: a level number, typed
    // The developer panel is shown (the --dev start) instead of hidden at initialisation.
    bool devPanelEnabled = false;

    static UIGame* Build(engine::Transform* parent, bool devPanelEnabled);
    void BindLayout();

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void ReplayButton();
    void ExitPopCloseButton();
    void ExitPopUpConfirmExitButton();
    void UpdateLevelNumber();

    void ReloadDev();
    void HideDev();
    void PrevLevelDev();
    void NextLevelDev();
    void OnLevelInputUpdatedDev(std::string_view text);
    // The level a typed text names (zero-based, not below 0), or none when it is not a number.
    static std::optional<int> ParseLevelInput(std::string_view text);

    PUUIController* PowerUpsUIController() const { return powerUpsUIController; }
    const UIScaleAnimation& LevelTextScaleAnimation() const { return levelTextScaleAnimation; }

private:
    static void JumpToLevelDev(int levelNumber);

    UIScaleAnimation levelTextScaleAnimation;
};

}  // namespace curbside
