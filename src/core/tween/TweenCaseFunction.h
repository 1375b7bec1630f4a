#pragma once
// Base of the typed tweens that drive one value of one engine component. The target is held by
// pointer for speed and by weak handle for safety: the passes check the handle before Invoke and
// DefaultComplete in the same step, and the engine frees objects only between frames, so the
// pointer is only used while the handle answers.
//
// The passes check the target's handle themselves, without calling Validate; a tween that also
// depends on a second object (one it follows) names it with RequireAlso, and Validate then
// checks both. Validate is final so that no subclass can add a check the passes would skip.

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"

#include <memory>
#include <type_traits>

namespace curbside {

template <typename TBaseObject, typename TValue>
class TweenCaseFunction : public TweenCase {
public:
    bool Validate() final { return CheckHandle().IsAlive() && (check != Check::Virtual || requiredHandle.IsAlive()); }
    TBaseObject* TweenObject() const { return CheckHandle().IsAlive() ? tweenObject : nullptr; }
    const TValue& StartValue() const { return startValue; }
    const TValue& ResultValue() const { return resultValue; }

protected:
    TweenCaseFunction(TBaseObject* target, const TValue& result) : tweenObject(target), resultValue(result) {
        CheckTarget(target);
        if (target) parentObject = target->gameObject();
    }

    // The tween also ends, without a write, once this object is gone.
    void RequireAlso(engine::Object* object) {
        requiredHandle = object;
        check = Check::Virtual;  // which is also how Validate knows there is a second object
    }

    // Unclamped, so that overshooting easings overshoot.
    TValue Lerp() const { return startValue + (resultValue - startValue) * Interpolate(state); }

    TBaseObject* tweenObject;
    TValue startValue{};
    TValue resultValue;
    engine::Weak<engine::Object> requiredHandle;
};

// What every typed operation does once it has made its tween: delay, duration, time mode and
// list, in that order, then registration. A tween type that keeps the base StartTween is
// registered straight from the handle at hand.
template <typename T>
TweenCase::Ptr StartTypedTween(TweenHandle<T> tween, float time, float delay, bool unscaledTime,
                               UpdateMethod tweenType) {
    tween->Configure(delay, time, unscaledTime, tweenType);
    TweenCase::Ptr started = std::move(tween);
    if constexpr (std::is_same_v<decltype(&T::StartTween), TweenCase::Ptr (TweenCase::*)()>)
        started->StartTweenFrom(started);
    else
        started->StartTween();
    return started;
}

}  // namespace curbside
