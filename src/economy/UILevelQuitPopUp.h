#pragma once
// The HUD's "leave the level?" pop-up: two ways to cancel (the small cross and the big button)
// and a confirm button. Each plays the button sound, raises its event and closes the pop-up;
// what leaving costs is the listener's business.

#include "core/audio/CallbackEvent.h"
#include "core/ui/UiLayoutCheck.h"
#include "engine/Behaviour.h"

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace curbside {

class UILevelQuitPopUp final : public engine::Behaviour {
public:
    static constexpr const char* LAYOUT = "level_quit.json";
    static constexpr UiLayoutCheck::MainButton MAIN_BUTTONS[] = {
        {"Card/CloseSmall"}, {"Card/CloseBig"}, {"Card/Confirm"}};

    // Authored.
    engine::ui::Button* closeSmallButton = nullptr;
    engine::ui::Button* closeBigButton = nullptr;
    engine::ui::Button* confirmButton = nullptr;

    CallbackEvent<> OnCancelExitEvent;
    CallbackEvent<> OnConfirmExitEvent;

    // Builds the layout under parent (inactive until Show); null (logged) on failure.
    static UILevelQuitPopUp* Build(engine::Transform* parent, std::string_view layout = LAYOUT);
    // Finds "Card/CloseSmall", "Card/CloseBig" and "Card/Confirm" below root and wires them.
    void BindLayout(engine::GameObject* root);

    void Show();
    void Hide();
    void ExitPopCloseButton();
    void ExitPopUpConfirmExitButton();

private:
    void Wire();
    bool wired = false;
};

}  // namespace curbside
