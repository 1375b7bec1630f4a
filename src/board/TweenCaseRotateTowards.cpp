/*
 * Turns a transform toward a target rotation a little on each update, and ends by setting the
 * target exactly. The transform is held as a plain pointer, so Validate has to confirm through the
 * weak handle that the game object still lives before Invoke or DefaultComplete uses it.
 */
#include "board/TweenCaseRotateTowards.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace curbside {

namespace {
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float SAME_ROTATION_DOT = 0.999999f;
}  // namespace

TweenCaseRotateTowards::TweenCaseRotateTowards(engine::Transform* object, const glm::quat& target, float turnSpeed,
                                               float minimumDistance)
    : tweenObject(object),
      tweenGameObject(object ? object->gameObject() : nullptr),
      targetRotation(target),
      minimumDistanceSqr(minimumDistance * minimumDistance),
      speed(turnSpeed) {
    if (object) parentObject = object->gameObject();
}

bool TweenCaseRotateTowards::Validate() {
    return tweenGameObject.IsAlive();
}

float TweenCaseRotateTowards::Angle(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, so the sign is dropped; the cap keeps
    // rounding above 1 from making acos return NaN. A dot of 0.7071 gives about 90 degrees.
    float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return dot > SAME_ROTATION_DOT ? 0.0f : 2.0f * std::acos(dot) * RAD_TO_DEG;
}

void TweenCaseRotateTowards::Invoke(float deltaTime) {
    // Capped so that a long frame cannot overshoot: speed 5 over 0.5 s gives 2.5, cut to 1.
    float t = std::clamp(speed * deltaTime, 0.0f, 1.0f);
    glm::quat current = tweenObject->rotation();
    // Normalised linear interpolation along the shorter arc.
    glm::quat goal = glm::dot(current, targetRotation) < 0.0f ? -targetRotation : targetRotation;
    glm::quat next = glm::normalize(current * (1.0f - t) + goal * t);
    tweenObject->SetRotation(next);
    if (Angle(next, targetRotation) <= minimumDistanceSqr) Complete();
}

void TweenCaseRotateTowards::DefaultComplete() {
    tweenObject->SetRotation(targetRotation);
}

}  // namespace curbside
