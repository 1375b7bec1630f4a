#pragma once
// A springy scale bounce of one transform: the three curves (over 0..1, as multipliers of the
// scale the transform had at Initialise) played once over bounceDuration. An authored record
// embedded in buttons and cards; a curve without keys holds 1.

#include "core/tween/Callbacks.h"
#include "core/tween/TweenCase.h"
#include "engine/Transform.h"
#include "engine/Weak.h"
#include "engine/curve/AnimationCurve.h"

#include <glm/vec3.hpp>

namespace curbside {

class SimpleBounce {
public:
    float bounceDuration = 0.25f;
    engine::AnimationCurve bounceScaleX;
    engine::AnimationCurve bounceScaleY;
    engine::AnimationCurve bounceScaleZ;

    void Initialise(engine::Transform* transform);
    // Restarts the bounce (with the first easing, linear) and calls onComplete at its end.
    void Bounce(SimpleCallback onComplete = {});
    // Stops the bounce and puts the scale back.
    void Clear();
    const TweenCase::Ptr& bounceCase() const { return runningCase; }

private:
    engine::Weak<engine::Transform> target;
    glm::vec3 baseScale{1.0f};
    TweenCase::Ptr runningCase;
};

}  // namespace curbside
