#include "core/ui/SettingsPanel.h"

#include "core/ui/SettingsButtonBase.h"
#include "core/ui/UIController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

ENGINE_REGISTER_STATICS(SettingsPanel);

void SettingsPanel::Awake() {
    instance = this;
    DeactivateButtons();
    InitAnimation();
    InitPositions();
}

SettingsButtonBase* SettingsPanel::ButtonAt(int index) const {
    if (index < 0 || index >= ButtonCount()) return nullptr;
    return settingsButtonsInfo[static_cast<std::size_t>(index)].settingsButton;
}

void SettingsPanel::DeactivateButtons() {
    for (int i = ButtonCount() - 1; i >= 0; --i)
        if (SettingsButtonBase* button = ButtonAt(i)) button->gameObject()->SetActive(false);
}

void SettingsPanel::InitAnimation() {
    if (settingsAnimation) settingsAnimation->Init(this);
}

void SettingsPanel::InitPositions() {
    // Every entry gets a slot, so indices match the button list even where a button is skipped.
    buttonPositions.assign(settingsButtonsInfo.size(), glm::vec2(0.0f));
    float y = yPanelPosition;
    for (int i = 0; i < ButtonCount(); ++i) {
        SettingsButtonBase* button = ButtonAt(i);
        if (!button) {
            engine::Log::Error("[Settings Panel]: Button reference is missing!");
            continue;
        }
        // Comes before the IsActive check, so buttons outside the column also get their panel and
        // click hook.
        button->Init(i, this);
        if (!button->IsActive()) continue;
        glm::vec2 position(xPanelPosition, y);
        if (auto* rect = button->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(position);
        buttonPositions[static_cast<std::size_t>(i)] = position;
        // Moves down only for a button that takes part: from y 0 with spacing 150, buttons 0 and 2
        // stand at 0 and -150 when 1 is left out.
        y -= elementSpace;
    }
}

void SettingsPanel::SettingsButton() {
    // The column draws under a pop-up, so it never comes out while one is open.
    if (isAnimationActive || UIController::IsPopUpOpen()) return;
    // Hide clears the flag itself; flipping it after Hide as well would leave the column
    // counted as out, and the next press would hide it again instead of bringing it out.
    if (isActiveSettingsButton) {
        Hide(false);
    } else {
        Show();
        isActiveSettingsButton = true;
    }
    SettingsButtonBase::PlayButtonSound();
}

void SettingsPanel::Update() {
    // A pop-up that opens takes the column in at once: it would cut through the pop-up's dimmer.
    if ((isActiveSettingsButton || isAnimationActive) && UIController::IsPopUpOpen()) Hide(true);
}

void SettingsPanel::StopColumnRoutine() {
    if (columnRoutine) StopRoutine(columnRoutine);
    columnRoutine = {};
}

void SettingsPanel::StopColumn() {
    StopColumnRoutine();
    if (settingsAnimation) settingsAnimation->Stop();
}

void SettingsPanel::Show() {
    // Stops only the walk; tweens already started run on until Keep replaces them.
    StopColumnRoutine();
    if (!settingsAnimation) {
        engine::Log::Error("[Settings Panel]: no settings animation; the column cannot come out.");
        return;
    }
    // Set before the start, so that the callback's false comes last even if the walk ends at once.
    isAnimationActive = true;
    columnRoutine = StartRoutine(settingsAnimation->Show([this] { isAnimationActive = false; }));
    if (!columnRoutine) isAnimationActive = false;  // an inactive panel runs no routine
}

void SettingsPanel::Hide(bool immediately) {
    isActiveSettingsButton = false;
    if (immediately || !settingsAnimation) {
        // Tweens are killed along with the walk, so none goes on changing a button that is hidden
        // below.
        StopColumn();
        // The stopped walk will not call back, so the flag is cleared here.
        isAnimationActive = false;
        DeactivateButtons();
        return;
    }
    StopColumnRoutine();
    isAnimationActive = true;
    columnRoutine = StartRoutine(settingsAnimation->Hide([this] { isAnimationActive = false; }));
    if (!columnRoutine) {
        isAnimationActive = false;
        // With no routine to play the hide, the column goes away at once.
        DeactivateButtons();
    }
}

void SettingsPanel::ShowPanel(bool immediately) {
    if (isPanelActive) return;
    isPanelActive = true;
    if (instance) instance->mainRect.Show(POP_SCALE, POP_DURATION, 0, immediately, nullptr);
}

void SettingsPanel::HidePanel(bool immediately) {
    if (!isPanelActive) return;
    isPanelActive = false;
    if (!instance) return;
    instance->Hide(immediately);
    // The panel's own pop starts in the same call as the column's hide and does not wait for it.
    instance->OnSettingButtonsHidden(immediately);
}

void SettingsPanel::OnSettingButtonsHidden(bool immediately) {
    mainRect.Hide(POP_SCALE, POP_DURATION, 0, immediately, nullptr);
}

// Routines stop with the panel: a column caught half-way must not stay locked.
void SettingsPanel::OnDisable() {
    columnRoutine = {};
    isAnimationActive = false;
}

void SettingsPanel::OnDestroy() {
    // A panel that has been replaced leaves its successor's state alone.
    if (instance == this) {
        instance = nullptr;
        isPanelActive = false;
    }
}

void SettingsPanel::ResetStatics() {
    instance = nullptr;
    isPanelActive = false;
}

}  // namespace curbside
