#include "core/tween/SystemTweenCases.h"

namespace curbside::SystemTweenCases {

Float::Float(float start, float result, TweenFloatCallback cb)
    : startValue(start), resultValue(result), callback(std::move(cb)) {
    alwaysValid = true;
}

void Float::Invoke(float) {
    if (callback) callback(startValue + (resultValue - startValue) * Interpolate(state));
}

void Float::DefaultComplete() {
    if (callback) callback(resultValue);
}

ColorCase::ColorCase(const glm::vec4& start, const glm::vec4& result, TweenColorCallback cb)
    : startValue(start), resultValue(result), callback(std::move(cb)) {
    alwaysValid = true;
}

void ColorCase::Invoke(float) {
    if (callback) callback(startValue + (resultValue - startValue) * Interpolate(state));
}

void ColorCase::DefaultComplete() {
    if (callback) callback(resultValue);
}

Condition::Condition(TweenConditionCallback cb) : callback(std::move(cb)) {
    alwaysValid = true;
}

void Condition::Invoke(float) {
    if (callback) callback(*this);
}

}  // namespace curbside::SystemTweenCases
