/*
 * Stores a named curve together with its length, which Interpolate needs.
 */
#include "core/tween/CustomEasingFunction.h"

namespace curbside {

CustomEasingFunction::CustomEasingFunction(std::string name, engine::AnimationCurve easingCurve)
    : name(std::move(name)), easingCurve(std::move(easingCurve)) {
    // Works on the member curve; the parameter of the same name has already been moved from.
    Initialise();
}

void CustomEasingFunction::Initialise() {
    const auto& keys = easingCurve.keys();
    totalEasingTime = keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace curbside
