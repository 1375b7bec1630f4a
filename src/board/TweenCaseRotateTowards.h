#pragma once
// Turns a transform toward a rotation at a speed (the interpolation factor per second) and
// completes once the remaining angle is within the minimum distance.

#include "core/tween/TweenCase.h"
#include "engine/Transform.h"
#include "engine/Weak.h"

#include <glm/gtc/quaternion.hpp>

namespace curbside {

class TweenCaseRotateTowards final : public TweenCase {
public:
    TweenCaseRotateTowards(engine::Transform* tweenObject, const glm::quat& targetRotation, float speed,
                           float minimumDistance);

    bool Validate() override;
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

    // The angle in degrees between two rotations, 0 when they are all but equal.
    static float Angle(const glm::quat& a, const glm::quat& b);

private:
    engine::Transform* tweenObject;
    engine::Weak<engine::GameObject> tweenGameObject;
    glm::quat targetRotation;
    float minimumDistanceSqr;
    float speed;
};

}  // namespace curbside
