/*
 * Scales one settings button evenly on all axes; showing and hiding share ScaleTo, and the index
 * and position they are given play no part.
 */
#include "core/ui/SettingsScaleAnimation.h"

#include "core/ui/SettingsButtonBase.h"
#include "engine/Transform.h"
#include "engine/Weak.h"

namespace curbside {

TweenCase::Ptr SettingsScaleAnimation::ScaleTo(SettingsButtonBase& button, float from, float to, Ease::Type easing) {
    engine::Weak<engine::Transform> target(button.transform());
    button.transform()->SetLocalScale(glm::vec3(from));
    // The tween may outlast the button, so it holds the transform weakly and skips the step once
    // that is gone.
    return Progress(elementMovementDuration, easing, [target, from, to](float t) {
        if (auto* transform = target.Get()) transform->SetLocalScale(glm::vec3(from + (to - from) * t));
    });
}

TweenCase::Ptr SettingsScaleAnimation::ShowButton(int, SettingsButtonBase& button, glm::vec2) {
    return ScaleTo(button, 0.0f, 1.0f, showEasing);
}

TweenCase::Ptr SettingsScaleAnimation::HideButton(int, SettingsButtonBase& button, glm::vec2) {
    // Starts from the current scale, so a button caught at 0.4 while growing shrinks from 0.4
    // without a jump.
    return ScaleTo(button, button.transform()->localScale().x, 0.0f, hideEasing);
}

}  // namespace curbside
