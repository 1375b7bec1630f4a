/*
 * Connects the DoTween loop to a rectangle's anchored position. The rectangle is fetched through
 * driven on each call, so its loss is noticed between loops.
 */
#include "core/tween/DoAnchoredPositionTween.h"

#include "core/tween/RectTransformTweenCases.h"

namespace curbside {

glm::vec2 DoAnchoredPositionTween::TargetValue() {
    engine::ui::RectTransform* rect = driven.Get(*this);
    return rect ? rect->anchoredPosition() : glm::vec2(0.0f);
}
void DoAnchoredPositionTween::SetTargetValue(const glm::vec2& value) {
    if (engine::ui::RectTransform* rect = driven.Get(*this)) rect->SetAnchoredPosition(value);
}
TweenCase::Ptr DoAnchoredPositionTween::StartFamilyTween() {
    engine::ui::RectTransform* rect = driven.Get(*this);
    // A null tween makes StartLoop return early, so no further loop is scheduled.
    return rect ? DOAnchoredPosition(rect, endValue, duration) : nullptr;
}

}  // namespace curbside
