/*
 * Computes each position afresh from the stored rest and the tween's progress, so the swings never
 * add up to a drift.
 */
#include "board/TweenCaseSideShake.h"

#include "engine/GameObject.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace curbside {

TweenCaseSideShake::TweenCaseSideShake(engine::Transform* object, const glm::vec3& restPosition, float widest,
                                       float swingCount)
    : tweenObject(object),
      tweenGameObject(object ? object->gameObject() : nullptr),
      rest(restPosition),
      magnitude(widest),
      swings(swingCount) {
    if (object) parentObject = object->gameObject();
}

bool TweenCaseSideShake::Validate() {
    // The raw transform pointer cannot tell that its object is gone; the weak handle can.
    return tweenGameObject.IsAlive();
}

float TweenCaseSideShake::Offset(float t, float widest, float swingCount) {
    t = std::clamp(t, 0.0f, 1.0f);
    // With widest 0.2 and one swing, t = 0.25 gives 0.2 * 0.75 * 1 = 0.15.
    return widest * (1.0f - t) * std::sin(glm::two_pi<float>() * swingCount * t);
}

void TweenCaseSideShake::Invoke(float) {
    const engine::Transform* parent = tweenObject->parent();
    // A local position is in the parent's space; unconverted, the swing would turn with the
    // parent.
    const glm::vec3 across =
        parent ? parent->InverseTransformDirection(glm::vec3(1.0f, 0.0f, 0.0f)) : glm::vec3(1.0f, 0.0f, 0.0f);
    tweenObject->SetLocalPosition(rest + across * Offset(state, magnitude, swings));
}

void TweenCaseSideShake::DefaultComplete() {
    tweenObject->SetLocalPosition(rest);
}

}  // namespace curbside
