/*
 * Drives a single level label through static calls. Awake() stores the component in the static
 * instance that Show() and Hide() act on, and the label listens for level changes between
 * OnEnable() and OnDisable(). The static isDisplayed flag turns a repeated Show() or Hide() into a
 * no-op.
 */
#include "flow/UILevelNumberText.h"

#include "board/LevelController.h"
#include "engine/GameObject.h"
#include "engine/Statics.h"
#include "engine/Weak.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/PageTools.h"

namespace curbside {

ENGINE_REGISTER_STATICS(UILevelNumberText);

void UILevelNumberText::ResetStatics() {
    instance = nullptr;
    isDisplayed = false;
}

void UILevelNumberText::Awake() {
    instance = this;
    levelNumberText = GetComponent<engine::ui::Text>();
    // An animation that already has a rect is kept; otherwise the label scales its own.
    if (!uIScalableObject.RectTransform())
        uIScalableObject = UIScaleAnimation(GetComponent<engine::ui::RectTransform>());
}

void UILevelNumberText::OnEnable() {
    engine::Weak<UILevelNumberText> self(this);
    levelChangedListener = GameController::AddLevelChangedListener([self] {
        if (auto* label = self.Get()) label->UpdateLevelNumber();
    });
}

void UILevelNumberText::OnDisable() {
    // Pairs with OnEnable(), so that enabling the label again does not leave two subscriptions.
    GameController::RemoveLevelChangedListener(levelChangedListener);
    levelChangedListener = 0;
}

void UILevelNumberText::OnDestroy() {
    // A newer label may have taken the slot in its own Awake(); the old one must not clear it.
    if (instance == this) instance = nullptr;
}

void UILevelNumberText::UpdateLevelNumber() {
    PageTools::SetText(levelNumberText, PageTools::LevelLabel(LevelController::DisplayLevelNumber()));
}

void UILevelNumberText::Show(bool immediately) {
    // Without an instance the flag stays as it was, so a later call can still show the label.
    if (!instance || isDisplayed) return;
    isDisplayed = true;
    if (instance->levelNumberText) instance->levelNumberText->SetEnabled(true);
    instance->uIScalableObject.Show(1.05f, 0.5f, 0, immediately);
}

void UILevelNumberText::Hide(bool immediately) {
    if (!instance || !isDisplayed) return;
    isDisplayed = false;
    // The text is switched off when the scaling has ended, so it stays visible while it shrinks.
    // The label may be destroyed before then, hence the weak reference.
    engine::Weak<engine::ui::Text> text(instance->levelNumberText);
    instance->uIScalableObject.Hide(1.05f, 0.5f, 0, immediately, [text] {
        if (auto* label = text.Get()) label->SetEnabled(false);
    });
}

}  // namespace curbside
