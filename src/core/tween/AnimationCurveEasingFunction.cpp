/*
 * Measures the curve once, at construction, so that Interpolate can stretch progress over its
 * whole length.
 */
#include "core/tween/AnimationCurveEasingFunction.h"

namespace curbside {

AnimationCurveEasingFunction::AnimationCurveEasingFunction(engine::AnimationCurve curve)
    : easingCurve(std::move(curve)) {
    const auto& keys = easingCurve.keys();
    totalEasingTime = keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace curbside
