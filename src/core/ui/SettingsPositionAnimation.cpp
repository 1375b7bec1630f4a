/*
 * Slides each button along x between its laid-out position and a point offsetPosition to the
 * right. Both directions share Move, which sets the start at once and then interpolates through a
 * weak handle, so a destroyed button is skipped.
 */
#include "core/ui/SettingsPositionAnimation.h"

#include "core/ui/SettingsButtonBase.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

TweenCase::Ptr SettingsPositionAnimation::Move(SettingsButtonBase& button, glm::vec2 from, glm::vec2 to,
                                               Ease::Type easing) {
    engine::Weak<engine::ui::RectTransform> target(button.GetComponent<engine::ui::RectTransform>());
    if (auto* rect = target.Get()) rect->SetAnchoredPosition(from);
    return Progress(elementMovementDuration, easing, [target, from, to](float t) {
        // From x 200 to 0, t 0.5 gives 100; an easing that overshoots to t 1.1 gives -20, a little
        // past the target.
        if (auto* rect = target.Get()) rect->SetAnchoredPosition(from + (to - from) * t);
    });
}

TweenCase::Ptr SettingsPositionAnimation::ShowButton(int, SettingsButtonBase& button, glm::vec2 position) {
    return Move(button, position + glm::vec2(offsetPosition, 0.0f), position, showEasing);
}

TweenCase::Ptr SettingsPositionAnimation::HideButton(int, SettingsButtonBase& button, glm::vec2 position) {
    auto* rect = button.GetComponent<engine::ui::RectTransform>();
    // Starts where the button stands now, so one caught mid-slide does not jump.
    glm::vec2 from = rect ? rect->anchoredPosition() : position;
    return Move(button, from, position + glm::vec2(offsetPosition, 0.0f), hideEasing);
}

}  // namespace curbside
