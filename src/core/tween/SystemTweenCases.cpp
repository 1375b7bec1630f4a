#include "core/tween/SystemTweenCases.h"

#include <cstring>

namespace curbside::SystemTweenCases {

Float::Float(float start, float result, TweenFloatCallback cb) : callback(std::move(cb)) {
    Prepare(start, result);
    FloatPayload& data = FloatData();
    if (!callback) {
        data.call = [](void*, float) {};
        return;
    }
    TweenFloatCallback* held = &callback;
    std::memcpy(data.context, &held, sizeof held);
    data.call = [](void* context, float value) {
        TweenFloatCallback* target;
        std::memcpy(&target, context, sizeof target);
        (*target)(value);
    };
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
