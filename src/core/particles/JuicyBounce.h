#pragma once
// A bounce that deepens when it is asked for again while it runs: each repeat adds DEPTH_STEP to
// the depth (up to maxBounceDepth) and picks up the curves where the X curve meets the current
// scale, so the scale goes on without a jump. The curves (over 0..1) are scale multipliers; the
// depth stretches their distance from 1. A curve without keys holds 1.

#include "core/tween/TweenCase.h"
#include "engine/Transform.h"
#include "engine/Weak.h"
#include "engine/curve/AnimationCurve.h"

#include <glm/vec3.hpp>

#include <memory>

namespace curbside {

class JuicyBounce {
public:
    static constexpr float DEPTH_STEP = 0.05f;
    static constexpr float MATCH_TOLERANCE = 0.01f;
    static constexpr float SEARCH_STEP = 0.01f;

    float bounceDuration = 0.3f;
    float maxBounceDepth = 1.3f;
    engine::AnimationCurve bounceScaleX;
    engine::AnimationCurve bounceScaleY;
    engine::AnimationCurve bounceScaleZ;

    void Initialise(engine::Transform* transform);
    void Bounce();
    void Clear();  // stops, puts the scale back and forgets the depth

    float bounceValue() const { return state->value; }  // progress of the running bounce
    float bounceDepth() const { return state->depth; }
    const TweenCase::Ptr& bounceCase() const { return runningCase; }
    // The curve time at which the X curve first comes within MATCH_TOLERANCE of value (the
    // closest one when none does).
    float FindStartTime(float value) const;

private:
    struct State {
        float value = 0;
        float depth = 1;
    };
    static glm::vec3 ScaleAt(const glm::vec3& curves, float depth);

    engine::Weak<engine::Transform> target;
    glm::vec3 baseScale{1.0f};
    TweenCase::Ptr runningCase;
    std::shared_ptr<State> state = std::make_shared<State>();  // shared with the running tween
};

}  // namespace curbside
