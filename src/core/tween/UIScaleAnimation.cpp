/*
 * Plays a two-stage scale animation on a rectangle, keeping one tween handle so that a new call
 * ends the previous animation first. Both directions overshoot to the multiplier and then travel
 * to their end scale, with the long and short parts of the duration swapped between them. The two
 * parts add up to 1, so the stages together fill the requested duration.
 */
#include "core/tween/UIScaleAnimation.h"

#include "core/tween/TransformTweenCases.h"
#include "core/tween/TweenExtensions.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec3.hpp>

namespace curbside {

UIScaleAnimation::UIScaleAnimation(engine::ui::RectTransform* rect) : rect(rect) {}

engine::ui::RectTransform* UIScaleAnimation::RectTransform() const {
    return rect.Get();
}

namespace {
// Lets a rectangle that is gone pass through as a null transform.
engine::Transform* TransformOf(engine::ui::RectTransform* rect) {
    return rect ? rect->transform() : nullptr;
}
}  // namespace

void UIScaleAnimation::Show(float scaleMultiplier, float duration, float delay, bool immediately,
                            SimpleCallback onCompleted) {
    KillActive(scaleTweenCase);
    if (immediately) {
        SetScale(1);
        if (onCompleted) onCompleted();
        return;
    }
    // Applied at once, so the rectangle is already at zero scale while a delay runs.
    SetScale(0);
    // With a duration of 0.5 the push takes 0.32 and the settling 0.18.
    scaleTweenCase =
        DOPushScale(TransformOf(rect.Get()), glm::vec3(scaleMultiplier), glm::vec3(1.0f), duration * LONG_PART,
                    duration * SHORT_PART, Ease::Type::CubicOut, Ease::Type::CubicIn, delay);
    if (onCompleted) scaleTweenCase->OnComplete(std::move(onCompleted));
}

void UIScaleAnimation::Hide(float scaleMultiplier, float duration, float delay, bool immediately,
                            SimpleCallback onCompleted) {
    KillActive(scaleTweenCase);
    if (immediately) {
        SetScale(0);
        if (onCompleted) onCompleted();
        return;
    }
    // No start scale is set here, unlike in Show. With a duration of 0.5 the push takes 0.18 and
    // the shrinking 0.32.
    scaleTweenCase =
        DOPushScale(TransformOf(rect.Get()), glm::vec3(scaleMultiplier), glm::vec3(0.0f), duration * SHORT_PART,
                    duration * LONG_PART, Ease::Type::CubicOut, Ease::Type::CubicIn, delay);
    if (onCompleted) scaleTweenCase->OnComplete(std::move(onCompleted));
}

void UIScaleAnimation::SetScale(float scale) {
    if (engine::Transform* transform = TransformOf(rect.Get())) transform->SetLocalScale(glm::vec3(scale));
}

}  // namespace curbside
