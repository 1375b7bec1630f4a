#include "core/tween/SystemTweenCases.h"

namespace curbside::SystemTweenCases {

Float::Float(float start, float result, TweenFloatCallback cb)
    : startValue(start), resultValue(result), callback(std::move(cb)) {
    if (!callback) callback = [](float) {};
    MarkAlwaysValid();
    apply = Apply::FloatCallback;
}

void Float::DefaultComplete() {
    callback(resultValue);
}

ColorCase::ColorCase(const glm::vec4& start, const glm::vec4& result, TweenColorCallback cb)
    : startValue(start), resultValue(result), callback(std::move(cb)) {
    MarkAlwaysValid();
}

void ColorCase::Invoke(float) {
    if (callback) callback(startValue + (resultValue - startValue) * Interpolate(state));
}

void ColorCase::DefaultComplete() {
    if (callback) callback(resultValue);
}

Condition::Condition(TweenConditionCallback cb) : callback(std::move(cb)) {
    MarkAlwaysValid();
}

void Condition::Invoke(float) {
    if (callback) callback(*this);
}

}  // namespace curbside::SystemTweenCases
