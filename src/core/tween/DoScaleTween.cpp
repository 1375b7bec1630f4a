/*
 * Connects the DoTween loop to a transform's local scale: StartLoop writes the start scale, then
 * DOScale runs toward endValue.
 */
#include "core/tween/DoScaleTween.h"

#include "core/tween/TransformTweenCases.h"

namespace curbside {

glm::vec3 DoScaleTween::TargetValue() {
    return TargetComponent()->localScale();
}
void DoScaleTween::SetTargetValue(const glm::vec3& value) {
    TargetComponent()->SetLocalScale(value);
}
TweenCase::Ptr DoScaleTween::StartFamilyTween() {
    return DOScale(TargetComponent(), endValue, duration);
}

}  // namespace curbside
