/*
 * Drives callbacks from tweens without a target: Float and ColorCase pass on blended values and
 * finish with the exact result, while Condition leaves it to its callback to end the wait.
 */
#include "core/tween/SystemTweenCases.h"

#include <cstdint>

namespace curbside::SystemTweenCases {

namespace {
template <typename T>
T* FromContext(std::uint64_t context) {
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(context));
}
}  // namespace

Float::Float(float start, float result, TweenFloatCallback cb) : resultValue(result) {
    Prepare(start);
    if (!cb) {
        // Calling an empty std::function would throw, so a do-nothing lambda takes its place and
        // Invoke needs no test.
        StoreInline([](float) {});
        return;
    }
    FloatPayload& data = FloatData();
    data.context = reinterpret_cast<std::uintptr_t>(new HeldCallback{std::move(cb)});
    data.call = &CallHeld;
}

Float::~Float() {
    FloatPayload& data = FloatData();
    // The call pointer doubles as the ownership mark: only with CallHeld is context a pointer to
    // delete, otherwise it holds the callback's own bytes.
    if (data.call == &CallHeld) delete FromContext<HeldCallback>(data.context);
}

void Float::CallHeld(std::uint64_t context, float value) {
    FromContext<HeldCallback>(context)->callback(value);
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
