#pragma once
// The engine's own tweens behind Tween::DelayedCall, DoFloat, DoColor and DoWaitForCondition.
// They have no target object and are always valid.

#include "core/tween/TweenCase.h"

#include <glm/vec4.hpp>

#include <functional>

namespace curbside::SystemTweenCases {

// An empty tween: only its duration and completion listeners matter.
class Default final : public TweenCase {
public:
    Default() {
        MarkAlwaysValid();
        apply = Apply::Nothing;
    }
    bool Validate() override { return true; }
    void Invoke(float) override {}
    void DefaultComplete() override {}
};

// The passes step this one without a virtual call (it is the most common tween), which is why
// Invoke is defined here.
class Float final : public TweenCase {
public:
    using TweenFloatCallback = std::function<void(float)>;
    Float(float startValue, float resultValue, TweenFloatCallback callback);
    bool Validate() override { return true; }
    void Invoke(float) override { callback(startValue + (resultValue - startValue) * Interpolate(state)); }
    void DefaultComplete() override;

private:
    float startValue;
    float resultValue;
    TweenFloatCallback callback;  // never empty: a missing one is replaced by one that does nothing
};

// Colours are RGBA with channels on 0..1.
class ColorCase final : public TweenCase {
public:
    using TweenColorCallback = std::function<void(const glm::vec4&)>;
    ColorCase(const glm::vec4& startValue, const glm::vec4& resultValue, TweenColorCallback callback);
    bool Validate() override { return true; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    glm::vec4 startValue;
    glm::vec4 resultValue;
    TweenColorCallback callback;
};

// Waits without a time limit; its callback sees the tween every step and ends the wait by
// calling Complete() on it.
class Condition final : public TweenCase {
public:
    using TweenConditionCallback = std::function<void(Condition&)>;
    explicit Condition(TweenConditionCallback callback);
    bool Validate() override { return true; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override {}

private:
    TweenConditionCallback callback;
};

}  // namespace curbside::SystemTweenCases
