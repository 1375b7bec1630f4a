/*
 * Connects the DoTween loop to a transform's Euler angles: StartLoop writes the start angles, then
 * DORotate runs toward endValue.
 */
#include "core/tween/DoRotateTween.h"

#include "core/tween/TransformTweenCases.h"

namespace curbside {

glm::vec3 DoRotateTween::TargetValue() {
    return TargetComponent()->eulerAngles();
}
void DoRotateTween::SetTargetValue(const glm::vec3& value) {
    TargetComponent()->SetEulerAngles(value);
}
TweenCase::Ptr DoRotateTween::StartFamilyTween() {
    return DORotate(TargetComponent(), endValue, duration);
}

}  // namespace curbside
