#pragma once
// A looping tween component: drives one value of a component C on its own object, from the value
// it found there at creation to an authored target (or back), loopAmount times (a value <= 0
// loops for ever). It starts when enabled and kills its tween when disabled; enabling it again
// starts over from the value found at creation. Concrete forms supply how the value is read,
// written and tweened.
//
//   DoTweenSettings<glm::vec3> pulse;
//   pulse.duration = 0.4f; pulse.target = glm::vec3(1.2f); pulse.loopAmount = 0; pulse.loopType = LoopType::Yoyo;
//   object->AddComponent<DoScaleTween>(pulse);

#include "core/tween/DoTweenTypes.h"
#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "core/tween/TweenExtensions.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/curve/AnimationCurve.h"

namespace curbside {

template <typename T>
struct DoTweenSettings {
    float duration = 1;
    float delay = 0;
    Ease::Type easing = Ease::Type::Linear;
    bool hasCustomCurve = false;
    engine::AnimationCurve customCurve;
    int loopAmount = 1;
    LoopType loopType = LoopType::Repeat;
    TweenTargetType type = TweenTargetType::To;
    T target{};
};

template <typename C, typename T>
class DoTween : public engine::Behaviour {
public:
    float duration = 1;
    float delay = 0;
    Ease::Type easing = Ease::Type::Linear;
    bool hasCustomCurve = false;
    engine::AnimationCurve customCurve;
    int loopAmount = 1;
    LoopType loopType = LoopType::Repeat;
    TweenTargetType type = TweenTargetType::To;
    T target{};

    const TweenCase::Ptr& TweenCaseHandle() const { return tweenCase; }
    int LoopId() const { return loopId; }
    const T& InitialValue() const { return initialValue; }

    void Awake() override { initialValue = TargetValue(); }

    void OnEnable() override {
        startValue = type == TweenTargetType::To ? initialValue : target;
        endValue = type == TweenTargetType::To ? target : initialValue;
        loopId = 0;
        StartLoop(delay);
    }

    void OnDisable() override { KillActive(tweenCase); }

protected:
    explicit DoTween(const DoTweenSettings<T>& settings)
        : duration(settings.duration),
          delay(settings.delay),
          easing(settings.easing),
          hasCustomCurve(settings.hasCustomCurve),
          customCurve(settings.customCurve),
          loopAmount(settings.loopAmount),
          loopType(settings.loopType),
          type(settings.type),
          target(settings.target) {}

    // The driven value, read and written through the component.
    virtual T TargetValue() = 0;
    virtual void SetTargetValue(const T& value) = 0;
    // Starts the family tween from the current value toward endValue over duration, with no
    // delay of its own, per-frame and in scaled time.
    virtual TweenCase::Ptr StartFamilyTween() = 0;
    virtual void IncrementLoopChangeValues() {
        T change = endValue - startValue;
        startValue = endValue;
        endValue = endValue + change;
    }

    C* TargetComponent() {
        if (!targetComponent) targetComponent = GetComponent<C>();
        return targetComponent;
    }

    T startValue{};
    T endValue{};

private:
    void StartLoop(float loopDelay) {
        SetTargetValue(startValue);
        tweenCase = StartFamilyTween();
        ++loopId;
        if (!tweenCase) return;
        tweenCase->SetDelay(loopDelay);
        if (hasCustomCurve)
            tweenCase->SetCurveEasing(customCurve);
        else
            tweenCase->SetEasing(easing);
        if (loopId != loopAmount) {
            engine::Weak<DoTween> self(this);
            tweenCase->OnComplete([self] {
                if (DoTween* loop = self.Get()) loop->OnLoopEnd();
            });
        }
    }

    void OnLoopEnd() {
        if (loopType == LoopType::Increment)
            IncrementLoopChangeValues();
        else if (loopType == LoopType::Yoyo)
            std::swap(startValue, endValue);
        StartLoop(0);
    }

    C* targetComponent = nullptr;
    int loopId = 0;
    TweenCase::Ptr tweenCase;
    T initialValue{};
};

}  // namespace curbside
