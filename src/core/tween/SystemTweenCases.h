#pragma once
// The engine's own tweens behind Tween::DelayedCall, DoFloat, DoColor and DoWaitForCondition.
// They have no target object and are always valid.

#include "core/tween/TweenCase.h"

#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>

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

// A callback small enough to live in the float tween's first cache line: a plain function
// pointer, or a lambda that captures a pointer or two ints. It is called on a copy of those
// bytes, so a lambda that changes its own captures (a mutable one) is held like a large one,
// where the changes last.
template <typename F>
concept InlineFloatCallback = std::is_invocable_v<const F&, float> && std::is_trivially_copyable_v<F> &&
                                  std::is_trivially_destructible_v<F> &&
                                  sizeof(F) <= sizeof(detail::TweenCaseHot::FloatPayload::context) &&
                              alignof(F) <= alignof(detail::TweenCaseHot::FloatPayload);

// The passes step this one without a virtual call (it is the most common tween), from its first
// cache line alone when its callback is an InlineFloatCallback.
class Float final : public TweenCase {
public:
    using TweenFloatCallback = std::function<void(float)>;
    // An empty callback is allowed: the tween then only runs out its time.
    Float(float startValue, float resultValue, TweenFloatCallback callback);
    template <typename F>
    requires InlineFloatCallback<F> Float(float startValue, float resultValue, F callback) : resultValue(resultValue) {
        Prepare(startValue);
        StoreInline(callback);
    }
    ~Float() override;
    bool Validate() override { return true; }
    void Invoke(float) override {
        FloatPayload& data = FloatData();
        data.call(data.context, data.startValue + data.change * Interpolate(state));
    }
    void DefaultComplete() override {
        FloatPayload& data = FloatData();
        data.call(data.context, resultValue);
    }
    float StartValue() { return FloatData().startValue; }
    float ResultValue() const { return resultValue; }

private:
    void Prepare(float startValue) {
        FloatPayload& data = MakeFloatPayload();
        data.startValue = startValue;
        data.change = resultValue - startValue;
        MarkAlwaysValid();
    }
    template <typename F>
    void StoreInline(F callback) {
        FloatPayload& data = FloatData();
        std::memcpy(&data.context, &callback, sizeof(F));
        data.call = [](std::uint64_t context, float value) {
            alignas(F) unsigned char bytes[sizeof(F)];
            std::memcpy(bytes, &context, sizeof(F));
            (*std::launder(reinterpret_cast<const F*>(bytes)))(value);
        };
    }

    // A callback that does not fit the payload, in a block of the tween pool, owned by the
    // tween; the payload's context points at it and its call is CallHeld.
    struct HeldCallback {
        static void* operator new(std::size_t size) { return TweenPool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { TweenPool::Deallocate(block, size); }
        TweenFloatCallback callback;
    };
    static void CallHeld(std::uint64_t context, float value);

    float resultValue;
};

static_assert(sizeof(Float) <= 2 * TweenPool::LINE);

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
