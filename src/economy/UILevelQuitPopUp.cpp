/*
 * Builds a confirm-or-cancel pop-up from a layout, keeps it inactive until Show, and turns its
 * three buttons into two events. Build binds the buttons and BindLayout ends in Wire, which
 * attaches the listeners. From then on a press runs one of the two Exit methods, which play the
 * sound, hide the pop-up and raise the matching event.
 */
#include "economy/UILevelQuitPopUp.h"

#include "core/audio/AudioController.h"
#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

namespace curbside {

namespace {
void PlayButtonSound() {
    if (const engine::AudioClipPtr& clip = AudioController::sounds().buttonSound) AudioController::PlaySound(clip);
}
}  // namespace

UILevelQuitPopUp* UILevelQuitPopUp::Build(engine::Transform* parent, std::string_view layout) {
    engine::GameObject* root = UiLayout::Build(layout, parent, MAIN_BUTTONS);
    if (!root) {
        engine::Log::Error("[Level Quit]: The quit pop-up could not be built from {0}.", layout);
        return nullptr;
    }
    root->SetActive(false);
    auto* popUp = root->AddComponent<UILevelQuitPopUp>();
    popUp->BindLayout(root);
    return popUp;
}

// A button that is not found stays null and is logged; the others are still wired, so the pop-up
// works with what it has.
void UILevelQuitPopUp::BindLayout(engine::GameObject* root) {
    closeSmallButton = UiLayout::FindComponent<engine::ui::Button>(root, "Card/CloseSmall");
    closeBigButton = UiLayout::FindComponent<engine::ui::Button>(root, "Card/CloseBig");
    confirmButton = UiLayout::FindComponent<engine::ui::Button>(root, "Card/Confirm");
    if (!closeSmallButton || !closeBigButton || !confirmButton)
        engine::Log::Error("[Level Quit]: The quit pop-up's layout lacks some of its buttons.");
    Wire();
}

// Both BindLayout and Show come through here, and the flag keeps a second pass from adding each
// listener twice, which would raise an event twice per press. The button fields must be set before
// the first call, since a null button is skipped and not tried again.
void UILevelQuitPopUp::Wire() {
    if (wired) return;
    wired = true;
    if (closeSmallButton) closeSmallButton->AddListener([this] { ExitPopCloseButton(); });
    if (closeBigButton) closeBigButton->AddListener([this] { ExitPopCloseButton(); });
    if (confirmButton) confirmButton->AddListener([this] { ExitPopUpConfirmExitButton(); });
}

void UILevelQuitPopUp::Show() {
    Wire();
    gameObject()->SetActive(true);
}

void UILevelQuitPopUp::Hide() {
    gameObject()->SetActive(false);
}

// Closed before the event, so a listener that shows it again (or leaves the level) has the last word.
void UILevelQuitPopUp::ExitPopCloseButton() {
    PlayButtonSound();
    Hide();
    OnCancelExitEvent.Invoke();
}

void UILevelQuitPopUp::ExitPopUpConfirmExitButton() {
    PlayButtonSound();
    Hide();
    OnConfirmExitEvent.Invoke();
}

}  // namespace curbside
