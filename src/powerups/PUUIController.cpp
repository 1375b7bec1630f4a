/*
 * Owns the row of power-up buttons, the message above it and the link to the purchase panel. Build
 * makes the band and binds its parts, Initialise creates one button per active power-up, and
 * OnLevelStarted reveals those the level offers. After that, Update polls the behaviours and
 * redraws the buttons whose behaviour is dirty. A use redraws every button and may float a
 * message.
 */
#include "powerups/PUUIController.h"

#include "board/LevelController.h"
#include "core/tween/RectTransformTweenCases.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UIController.h"
#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "powerups/PUBehavior.h"
#include "powerups/PUController.h"
#include "powerups/PUSettings.h"
#include "powerups/PUUIBehavior.h"
#include "powerups/PUUIPurchasePanel.h"

#include <climits>

namespace curbside {

namespace {
// The build function behind buttonTemplate. It only binds the widgets; the button knows its
// power-up once Initialise has run on it.
engine::GameObject* BuildButton(engine::Transform* parent) {
    engine::GameObject* root = UiLayout::Build(PUUIController::BUTTON_LAYOUT, parent);
    if (!root) return nullptr;
    root->AddComponent<PUUIBehavior>()->BindLayout(root);
    return root;
}
}  // namespace

// Only a missing band makes this fail. If the purchase panel cannot be built, the band is still
// returned, so users of the panel check it for null.
PUUIController* PUUIController::Build(engine::Transform* band, engine::Transform* popUpParent) {
    engine::GameObject* root = UiLayout::Build(LAYOUT, band);
    if (!root) {
        engine::Log::Error("[Power Ups]: The power-up band could not be built from {0}; no button is shown.", LAYOUT);
        return nullptr;
    }
    auto* panel = root->AddComponent<PUUIController>();
    panel->BindLayout(root);
    panel->powerUpPurchasePanel = PUUIPurchasePanel::Build(popUpParent);
    // It draws over the HUD and the settings gear, as the other pop-ups do.
    if (panel->powerUpPurchasePanel) UIController::RegisterPopUp(panel->powerUpPurchasePanel->gameObject());
    return panel;
}

void PUUIController::BindLayout(engine::GameObject* root) {
    engine::GameObject* buttons = UiLayout::Find(root, "Buttons");
    // A layout without a "Buttons" node puts the buttons directly under the band's root.
    container = buttons ? buttons->transform() : root->transform();
    buttonTemplate = engine::Prefab("PowerUpButton", BuildButton);
    floatingTextRectTransform = UiLayout::FindComponent<engine::ui::RectTransform>(root, "Message");
    floatingText = UiLayout::FindComponent<engine::ui::Text>(root, "Message/Text");
    rectTransform = root->GetComponent<engine::ui::RectTransform>();
}

void PUUIController::Initialise(PUController* controller) {
    powerUpController = controller;
    if (floatingTextRectTransform) {
        // The resting place and width are kept because each message moves and resizes the box;
        // SpawnFloatingText starts from them.
        defaultFloatingTextPosition = floatingTextRectTransform->anchoredPosition();
        defaultFloatingTextWidth = floatingTextRectTransform->sizeDelta().x;
    }
    // Buttons of an earlier call go first, so initialising again does not leave two sets in the
    // band.
    for (PUUIBehavior* old : uiBehaviors) engine::Destroy(old->gameObject());
    uiBehaviors.clear();
    for (PUBehavior* behavior : PUController::ActivePowerUps()) {
        engine::GameObject* object = engine::Instantiate(buttonTemplate, container);
        auto* button = object ? object->GetComponent<PUUIBehavior>() : nullptr;
        if (!button) {
            engine::Log::Error("[Power Ups]: The button of {0} could not be built.", behavior->Settings()->name);
            // A button that fails is left out of uiBehaviors, so the loops over that list need no
            // null check.
            continue;
        }
        button->Initialise(behavior, this);
        uiBehaviors.push_back(button);
    }
    if (powerUpPurchasePanel) powerUpPurchasePanel->Initialise();
}

void PUUIController::OnLevelStarted(int levelIndex) {
    // A play-test offers every power-up: the level designer tries them all on the level.
    const int offered = LevelController::IsPlayTest() ? INT_MAX : levelIndex;
    // Level indices count from 0: a required level of 2 is met at index 2 and above, and INT_MAX
    // meets any requirement. Buttons already showing are passed over, so they do not pop in again
    // at every level.
    for (PUUIBehavior* button : uiBehaviors)
        if (button->Settings()->requiredLevel <= offered && !button->gameObject()->activeSelf()) button->Activate();
}

void PUUIController::RedrawPanels() {
    for (PUUIBehavior* button : uiBehaviors) button->Redraw();
}

void PUUIController::OnPowerUpUsed(PUBehavior* behavior) {
    // Redrawn at once, so the spent unit shows without waiting for Update; the message is
    // optional.
    RedrawPanels();
    const std::string message = behavior ? behavior->GetFloatingMessage() : std::string();
    if (!message.empty()) SpawnFloatingText(message);
}

void PUUIController::SpawnFloatingText(const std::string& text) {
    if (!floatingTextRectTransform) return;
    // Stops the previous message's rise, which would otherwise pull the box along and hide the new
    // text when it completed.
    KillActive(floatingTextTweenCase);
    floatingTextRectTransform->gameObject()->SetActive(true);
    float height = floatingTextRectTransform->sizeDelta().y;
    if (floatingText) {
        floatingText->SetText(text);
        // Makes room for wrapped text: a preferred height of 80 plus 36 of padding gives 116,
        // which replaces a box height of 90.
        height = std::max(height, floatingText->preferredHeight() + FLOATING_TEXT_PADDING);
    }
    floatingTextRectTransform->SetSizeDelta(glm::vec2(defaultFloatingTextWidth, height));
    // A message cut short may have stopped partway up, so the box returns to its resting place
    // before rising again.
    floatingTextRectTransform->SetAnchoredPosition(defaultFloatingTextPosition);
    engine::Weak<engine::GameObject> message(floatingTextRectTransform->gameObject());
    // With the authored defaults the box rises 50 units in 1 s, then hides. floatingTextDelay is
    // thus the length of the rise, not a wait before it.
    floatingTextTweenCase =
        DOAnchoredPosition(floatingTextRectTransform, defaultFloatingTextPosition + glm::vec2(0.0f, FLOATING_TEXT_RISE),
                           floatingTextDelay)
            ->SetEasing(floatingTextEasing)
            ->OnComplete([message] {
                if (engine::GameObject* object = message.Get()) object->SetActive(false);
            });
}

// A button hidden here counts as not showing, so the next OnLevelStarted that offers it pops it in
// again.
void PUUIController::HidePanels() {
    for (PUUIBehavior* button : uiBehaviors) button->gameObject()->SetActive(false);
}

void PUUIController::HidePanel(PUType type) {
    if (PUUIBehavior* button = GetPanel(type)) button->gameObject()->SetActive(false);
}

// Switches buttons on directly, without the level check or the pop-in of OnLevelStarted.
void PUUIController::ShowPanels() {
    for (PUUIBehavior* button : uiBehaviors) button->gameObject()->SetActive(true);
}

void PUUIController::ShowPanel(PUType type) {
    if (PUUIBehavior* button = GetPanel(type)) button->gameObject()->SetActive(true);
}

// Returns the first button of that kind, or null when the band has none, which HidePanel and
// ShowPanel take as nothing to do.
PUUIBehavior* PUUIController::GetPanel(PUType type) const {
    for (PUUIBehavior* button : uiBehaviors)
        if (button->Settings()->type == type) return button;
    return nullptr;
}

void PUUIController::Update() {
    // Goes through the buttons from the band, so a hidden one is kept up to date too.
    for (PUUIBehavior* button : uiBehaviors)
        if (button->Behavior()->IsDirty()) button->Redraw();
}

}  // namespace curbside
