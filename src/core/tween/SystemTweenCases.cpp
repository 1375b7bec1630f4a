#include "core/tween/SystemTweenCases.h"

namespace curbside::SystemTweenCases {

Float::Float(float start, float result, TweenFloatCallback cb) {
    Prepare(start, result);
    if (!cb) {
        StoreInline([](float) {});
        return;
    }
    held.reset(new HeldCallback{std::move(cb)});
    TweenFloatCallback* function = &held->callback;
    StoreInline([function](float value) { (*function)(value); });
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
