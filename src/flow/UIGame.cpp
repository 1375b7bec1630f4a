/*
 * Drives the page seen during play: the level label, the replay button with its confirming pop-up,
 * and the developer controls for changing level. Build binds the nodes, Initialise wires buttons
 * and pop-up events to the page's methods, and each showing rewrites the label. Replay goes
 * through the pop-up, and only its confirm event restarts the level. The developer paths skip the
 * pop-up: they stop the game, change the saved level numbers if needed, and ask GameController to
 * refresh.
 */
#include "flow/UIGame.h"

#include "board/LevelController.h"
#include "core/save/SaveController.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIController.h"
#include "economy/LivesManager.h"
#include "economy/UILevelQuitPopUp.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "flow/PageTools.h"
#include "powerups/PUUIController.h"

#include <algorithm>
#include <charconv>

namespace curbside {

UIGame* UIGame::Build(engine::Transform* parent, bool devPanelEnabled) {
    engine::GameObject* root = PageTools::BuildLayout(LAYOUT, "Game", parent, MAIN_BUTTONS);
    root->SetActive(false);
    auto* page = root->AddComponent<UIGame>();
    // Has to be set before Initialise, which reads it to show or hide the developer overlay.
    page->devPanelEnabled = devPanelEnabled;
    page->BindLayout();
    root->SetActive(true);
    return page;
}

void UIGame::BindLayout() {
    engine::GameObject* root = gameObject();
    safeZoneTransform = PageTools::Rect(root, "SafeZone");
    powerUpsBar = PageTools::Rect(root, "SafeZone/PowerUps");
    replayButton = PageTools::Button(root, "SafeZone/Replay");
    levelText = PageTools::Text(root, "SafeZone/Level/Text");
    levelTextScaleAnimation = PageTools::Scale(root, "SafeZone/Level");
    devOverlay = PageTools::Node(root, "SafeZone/Dev");
    if (powerUpsBar) powerUpsUIController = PUUIController::Build(powerUpsBar->transform(), root->transform());
    if (engine::GameObject* field = PageTools::Node(root, "SafeZone/Dev/Level"))
        levelInput = field->GetComponent<engine::ui::InputField>();
    exitPopUp = UILevelQuitPopUp::Build(root->transform());
}

void UIGame::Initialise() {
    engine::Weak<UIGame> self(this);
    // Makes a listener out of a method that takes no arguments. It holds the page weakly, so a
    // click or event arriving after the page is gone does nothing.
    auto call = [self](void (UIGame::*handler)()) {
        return [self, handler] {
            if (auto* page = self.Get()) (page->*handler)();
        };
    };
    PageTools::SetActive(devOverlay, devPanelEnabled);
    PageTools::OnClick(replayButton, call(&UIGame::ReplayButton));
    if (devOverlay) {
        // Paths here start at the overlay, not at the page root. The buttons are wired even when
        // the panel is disabled, since only the overlay's visibility depends on that flag.
        PageTools::OnClick(PageTools::Button(devOverlay, "Reload"), call(&UIGame::ReloadDev));
        PageTools::OnClick(PageTools::Button(devOverlay, "Prev"), call(&UIGame::PrevLevelDev));
        PageTools::OnClick(PageTools::Button(devOverlay, "Next"), call(&UIGame::NextLevelDev));
        PageTools::OnClick(PageTools::Button(devOverlay, "Hide"), call(&UIGame::HideDev));
    }
    if (levelInput)
        levelInput->AddSubmitListener([self](const std::string& text) {
            if (auto* page = self.Get()) page->OnLevelInputUpdatedDev(text);
        });
    if (safeZoneTransform) NotchSaveArea::RegisterRectTransform(safeZoneTransform);
    if (exitPopUp) {
        exitPopUp->OnCancelExitEvent.Subscribe(call(&UIGame::ExitPopCloseButton));
        exitPopUp->OnConfirmExitEvent.Subscribe(call(&UIGame::ExitPopUpConfirmExitButton));
    }
}

void UIGame::PlayShowAnimation() {
    // The level can change between showings, so the number is read afresh each time.
    UpdateLevelNumber();
    levelTextScaleAnimation.Show(1.05f, 0.5f, 0, true);
    UIController::OnPageOpened(this);
}

void UIGame::PlayHideAnimation() {
    levelTextScaleAnimation.Hide(1.05f, 0.5f);
    if (exitPopUp) exitPopUp->Hide();
    // Reported closed at once, without waiting for the label's half-second hide.
    UIController::OnPageClosed(this);
}

// Only asks. The running level is untouched until the player confirms in the pop-up.
void UIGame::ReplayButton() {
    if (exitPopUp) exitPopUp->Show();
}

void UIGame::ExitPopCloseButton() {
    PageTools::PlayButtonSound();
    if (exitPopUp) exitPopUp->Hide();
}

void UIGame::ExitPopUpConfirmExitButton() {
    if (exitPopUp) exitPopUp->Hide();
    if (LivesManager::IsMaxLives()) LivesManager::RemoveLife();
    PageTools::PlayButtonSound();
    // The page is told to hide before the replay starts.
    UIController::HidePage<UIGame>();
    GameController::ReplayLevel();
}

void UIGame::UpdateLevelNumber() {
    PageTools::SetText(levelText, PageTools::LevelLabel(LevelController::DisplayLevelNumber()));
}

void UIGame::ReloadDev() {
    // Play is stopped before the level is rebuilt under it. JumpToLevelDev keeps the same order.
    GameController::SetGameActive(false);
    GameController::RefreshLevelDev();
}

void UIGame::HideDev() {
    PageTools::SetActive(devOverlay, false);
}

void UIGame::PrevLevelDev() {
    // On the first level this passes -1, which JumpToLevelDev raises back to 0, so the first level
    // loads again.
    JumpToLevelDev(LevelController::DisplayLevelNumber() - 1);
}

void UIGame::NextLevelDev() {
    JumpToLevelDev(LevelController::DisplayLevelNumber() + 1);
}

void UIGame::OnLevelInputUpdatedDev(std::string_view text) {
    if (std::optional<int> level = ParseLevelInput(text)) JumpToLevelDev(*level);
}

// Takes the number as the player sees it, counted from one, and returns it counted from zero: "5"
// gives 4, while "0" and "-3" both give 0. The whole text must be a number, so "5a", " 5", an
// empty field or a value too big for an int gives nothing and no jump is made.
std::optional<int> UIGame::ParseLevelInput(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || text.empty()) return std::nullopt;
    return std::max(value, 1) - 1;
}

void UIGame::JumpToLevelDev(int levelNumber) {
    GameController::SetGameActive(false);
    LevelSave& save = LevelController::Progress();
    // Progress returns a reference, so this edits the stored progress in place. That is why the
    // save has to be marked below.
    save.DisplayLevelNumber = std::max(levelNumber, 0);
    engine::Log::Info("[Game Page]: the developer controls load level {0}.", save.DisplayLevelNumber + 1);
    // Both numbers are set alike, so the level loaded matches the one on the label.
    save.RealLevelNumber = save.DisplayLevelNumber;
    SaveController::MarkAsSaveIsRequired();
    // Last, so that the refresh finds the new numbers already in place.
    GameController::RefreshLevelDev();
}

}  // namespace curbside
