#pragma once
// An authored, named easing curve. The curve's time axis may be of any length: progress 0..1 is
// stretched over it up to the time of its last key, taken when the function is built.

#include "core/tween/Ease.h"
#include "engine/curve/AnimationCurve.h"

#include <string>

namespace curbside {

class CustomEasingFunction final : public Ease::IEasingFunction {
public:
    CustomEasingFunction() = default;
    CustomEasingFunction(std::string name, engine::AnimationCurve easingCurve);

    // Takes the curve's length; a curve without keys has length 0 and evaluates to 0.
    void Initialise();
    float Interpolate(float p) const override { return easingCurve.Evaluate(p * totalEasingTime); }

    const std::string& Name() const { return name; }
    const engine::AnimationCurve& EasingCurve() const { return easingCurve; }
    float TotalEasingTime() const { return totalEasingTime; }

private:
    std::string name;
    engine::AnimationCurve easingCurve;
    float totalEasingTime = 0;
};

}  // namespace curbside
