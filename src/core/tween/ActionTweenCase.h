#pragma once
// A tween that hands its progress to a function: action(start, result, easedProgress) every step,
// and action(start, result, 1) on completion. The owner, when given, ties the tween's life to an
// engine object: once the owner is destroyed the tween ends without calling the action again.

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "core/tween/TweenHandle.h"
#include "engine/Object.h"
#include "engine/Weak.h"

#include <functional>
#include <memory>

namespace curbside {

namespace SystemTweenCases {

template <typename T>
class Action final : public TweenCase {
public:
    using TweenAction = std::function<void(const T& start, const T& result, float progress)>;

    Action(engine::Object* owner, TweenAction action, const T& start, const T& result)
        : action(std::move(action)), startValue(start), resultValue(result) {
        if (owner) {
            CheckTarget(owner);
        } else {
            MarkAlwaysValid();
        }
    }

    bool Validate() override { return check == Check::Always || CheckHandle().IsAlive(); }
    void Invoke(float) override {
        if (action) action(startValue, resultValue, Interpolate(state));
    }
    void DefaultComplete() override {
        if (action) action(startValue, resultValue, 1.0f);
    }

private:
    TweenAction action;
    T startValue;
    T resultValue;
};

}  // namespace SystemTweenCases

template <typename T>
TweenCase::Ptr DOAction(engine::Object* owner, typename SystemTweenCases::Action<T>::TweenAction action, const T& start,
                        const T& result, float time, float delay = 0, bool unscaledTime = false,
                        UpdateMethod tweenType = UpdateMethod::Update) {
    auto tween = MakeTween<SystemTweenCases::Action<T>>(owner, std::move(action), start, result);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

}  // namespace curbside
