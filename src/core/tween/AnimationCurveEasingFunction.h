/*
 * Maps progress onto the curve's own time axis, whose length is fixed when the function is built.
 */
#pragma once
// Easing by an unnamed curve handed to TweenCase::SetCurveEasing.

#include "core/tween/Ease.h"
#include "engine/curve/AnimationCurve.h"

namespace curbside {

class AnimationCurveEasingFunction final : public Ease::IEasingFunction {
public:
    explicit AnimationCurveEasingFunction(engine::AnimationCurve easingCurve);
    // With a last key at time 2, p = 0.25 evaluates the curve at 0.5.
    float Interpolate(float p) const override { return easingCurve.Evaluate(p * totalEasingTime); }
    float TotalEasingTime() const { return totalEasingTime; }

private:
    engine::AnimationCurve easingCurve;
    float totalEasingTime = 0;
};

}  // namespace curbside
