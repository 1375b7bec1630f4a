#include "core/tween/SystemTweenCases.h"

namespace curbside::SystemTweenCases {

Float::Float(float start, float result, TweenFloatCallback cb) : callback(std::move(cb)) {
    Prepare(start, result);
    if (!callback) {
        StoreInline([](float) {});
        return;
    }
    // The payload calls the held function through a pointer to it; the tween never moves.
    TweenFloatCallback* held = &callback;
    StoreInline([held](float value) { (*held)(value); });
}

void Float::Prepare(float start, float result) {
    FloatPayload& data = *new (payload) FloatPayload{};
    data.startValue = start;
    data.resultValue = result;
    MarkAlwaysValid();
    apply = Apply::FloatCallback;
}

void Float::DefaultComplete() {
    FloatPayload& data = FloatData();
    data.call(data.context, data.resultValue);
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
