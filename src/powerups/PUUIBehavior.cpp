/*
 * Ties one power-up's behaviour and settings to the widgets of its button. BindLayout has to come
 * first, since Initialise fills the widgets it found and leaves the button hidden; Activate then
 * shows it. Redraw pulls the count, busy state and timer from the behaviour, and a tap goes either
 * to the purchase panel or to PUController. While a countdown runs, Update moves it on each frame.
 */
#include "powerups/PUUIBehavior.h"

#include "core/tween/TransformTweenCases.h"
#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/PageTools.h"
#include "powerups/PUBehavior.h"
#include "powerups/PUController.h"
#include "powerups/PUSettings.h"
#include "powerups/PUTimer.h"
#include "powerups/PUUIController.h"
#include "powerups/PUUIPurchasePanel.h"

#include <string>

namespace curbside {

void PUUIBehavior::BindLayout(engine::GameObject* root) {
    button = root->GetComponent<engine::ui::Button>();
    backgroundImage = UiLayout::FindComponent<engine::ui::Image>(root, "Background");
    iconImage = UiLayout::FindComponent<engine::ui::Image>(root, "Icon");
    amountContainerObject = UiLayout::Find(root, "Amount");
    amountText = UiLayout::FindComponent<engine::ui::Text>(root, "Amount/Text");
    amountPurchaseObject = UiLayout::Find(root, "Purchase");
    busyStateVisualsObject = UiLayout::Find(root, "Busy");
    timerObject = UiLayout::Find(root, "Timer");
    timerText = UiLayout::FindComponent<engine::ui::Text>(root, "Timer/Text");
    timerBackground = UiLayout::FindComponent<engine::ui::Image>(root, "Timer/Fill");
    // The curves squash the button when tapped: at 0.4 it is 12% wider and 10% lower, and by 1 it
    // is back to its normal shape.
    bounce.bounceScaleX = engine::AnimationCurve({{0.0f, 1.0f}, {0.4f, 1.12f}, {1.0f, 1.0f}});
    bounce.bounceScaleY = engine::AnimationCurve({{0.0f, 1.0f}, {0.4f, 0.9f}, {1.0f, 1.0f}});
    bounce.bounceScaleZ = engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
}

void PUUIBehavior::Initialise(PUBehavior* powerUpBehavior, PUUIController* owner) {
    behavior = powerUpBehavior;
    settings = behavior ? behavior->Settings() : nullptr;
    controller = owner;
    // Without settings there is nothing to draw or use, so no tap listener is added either.
    if (!settings) return;
    gameObject()->SetName(std::string(NAME_PREFIX) + settings->KindName());
    ApplyVisuals();
    Redraw();
    bounce.Initialise(transform());
    if (button) {
        // The listener holds the button weakly, so a tap arriving after its destruction is
        // ignored.
        engine::Weak<PUUIBehavior> self(this);
        button->AddListener([self] {
            if (PUUIBehavior* live = self.Get()) live->OnButtonClicked();
        });
    }
    gameObject()->SetActive(false);
}

void PUUIBehavior::ApplyVisuals() {
    if (iconImage) {
        iconImage->SetSprite(settings->icon);
        iconImage->SetColor(glm::vec4(1.0f));
    }
    if (backgroundImage) backgroundImage->SetColor(settings->backgroundColor);
    if (timerBackground) {
        // Works on a copy, so the lowered alpha touches the timer's fill and not the authored
        // colour.
        glm::vec4 colour = settings->backgroundColor;
        colour.a = TIMER_BACKGROUND_ALPHA;
        timerBackground->SetColor(colour);
    }
}

void PUUIBehavior::Activate() {
    gameObject()->SetActive(true);
    // Starts from nothing so that the button grows in; BackOut carries it slightly past full size
    // before it settles.
    transform()->SetLocalScale(glm::vec3(0.0f));
    DOScale(transform(), glm::vec3(1.0f), POP_IN_DURATION)->SetEasing(Ease::Type::BackOut);
    Redraw();
}

void PUUIBehavior::Redraw() {
    if (!settings || !behavior) return;
    const int count = settings->Amount();
    PageTools::SetActive(amountContainerObject, count > 0);
    PageTools::SetActive(amountPurchaseObject, count <= 0);
    // At 0 the pill is hidden but its text and shownAmount stay. Going 3, 0, 3 therefore writes
    // nothing, and the pill still reads "3" when it returns.
    if (count > 0 && count != shownAmount && amountText) {
        amountText->SetText(std::to_string(count));
        shownAmount = count;
    }
    // The flag keeps a redraw during the countdown from starting it over.
    if (behavior->GetTimer() && !isTimerActive) StartTimer();
    if (settings->visualiseActiveState) RedrawBusyVisuals(behavior->IsBusy());
    behavior->OnRedrawn();
}

void PUUIBehavior::RedrawBusyVisuals(bool state) {
    PageTools::SetActive(busyStateVisualsObject, state);
}

void PUUIBehavior::OnButtonClicked() {
    if (!settings || !behavior) return;
    // Checked before busy, so with none left the purchase panel opens even while the effect runs.
    if (settings->Amount() <= 0) {
        PageTools::PlayButtonSound();
        if (controller && controller->PowerUpPurchasePanel()) controller->PowerUpPurchasePanel()->Show(settings);
        return;
    }
    // Holds whatever visualiseActiveState says: that setting governs only the dimmed look, not
    // whether a tap counts.
    if (behavior->IsBusy()) return;
    PageTools::PlayButtonSound();
    bounce.Bounce();
    PUController::UsePowerUp(settings->type);
}

void PUUIBehavior::StartTimer() {
    PUTimer* timer = behavior->GetTimer();
    if (!timer) return;
    isTimerActive = true;
    PageTools::SetActive(timerObject, true);
    if (timerBackground) timerBackground->SetFillAmount(1.0f);
    PageTools::SetText(timerText, timer->Seconds());
    // Fades the icon so that the countdown stands out; StopTimer restores it.
    if (iconImage) iconImage->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, TIMER_ICON_ALPHA));
}

void PUUIBehavior::StepTimer() {
    PUTimer* timer = behavior->GetTimer();
    if (!timer || !timer->IsActive()) return StopTimer();
    // The fill runs from full to empty: 1 s into a 4 s timer it is 0.75. The tiny minimum keeps a
    // zero duration from dividing by zero.
    const float fill =
        1.0f - (static_cast<float>(engine::Time::time()) - timer->StartTime()) / std::max(timer->Duration(), 1e-6f);
    // A timer that runs out by itself stays active, since only Disable clears that flag, so the
    // end has to be read from the fill as well.
    if (fill <= 0.0f) return StopTimer();
    if (timerBackground) timerBackground->SetFillAmount(fill);
    const std::string seconds = timer->Seconds();
    // The fill moves every frame but the text changes about once a second, so it is written only
    // when it differs.
    if (timerText && timerText->text() != seconds) timerText->SetText(seconds);
}

void PUUIBehavior::StopTimer() {
    PageTools::SetActive(timerObject, false);
    if (iconImage) iconImage->SetColor(glm::vec4(1.0f));
    isTimerActive = false;
}

void PUUIBehavior::Update() {
    if (isTimerActive) StepTimer();
}

}  // namespace curbside
