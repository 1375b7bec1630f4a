/*
 * Tweens a float or a colour stored in a material under a name, with one template for both types.
 * The constructor reads the start value and keeps a weak reference; Invoke and DefaultComplete
 * then both go through Write, which locks it again.
 */
#include "core/tween/MaterialTweenCases.h"

#include "core/tween/TweenCaseFunction.h"
#include "core/tween/TweenHandle.h"

#include <type_traits>

namespace curbside {

namespace MaterialTweenCases {

// The name is copied into a string, so the caller's text need not outlive the call.
template <typename TValue>
MaterialValue<TValue>::MaterialValue(const engine::MaterialPtr& target, std::string_view id, const TValue& result)
    : material(target), propertyID(id), resultValue(result) {
    // A null target leaves the weak pointer empty, so Validate returns false.
    if (!target) return;
    if constexpr (std::is_same_v<TValue, float>)
        startValue = target->GetFloat(propertyID, 0.0f);
    else
        startValue = target->GetColor(propertyID, glm::vec4(0.0f));
}

template <typename TValue>
void MaterialValue<TValue>::Invoke(float) {
    // Not clamped here: from 1 to 3, an eased 0.25 writes 1.5 and an overshooting 1.1 writes 3.2.
    Write(startValue + (resultValue - startValue) * Interpolate(state));
}

template <typename TValue>
void MaterialValue<TValue>::DefaultComplete() {
    Write(resultValue);
}

// Locked at the write, so that no way of reaching it, checked by the pass or not, can touch a
// material that is gone.
template <typename TValue>
void MaterialValue<TValue>::Write(const TValue& value) const {
    // The strong pointer is held until return, so the material cannot be destroyed between the
    // test and the setter.
    const engine::MaterialPtr target = material.lock();
    if (!target) return;
    if constexpr (std::is_same_v<TValue, float>)
        target->SetFloat(propertyID, value);
    else
        target->SetColor(propertyID, value);
}

// The member bodies live in this source file, so other sources can link only against the types
// instantiated here.
template class MaterialValue<glm::vec4>;
template class MaterialValue<float>;

}  // namespace MaterialTweenCases

TweenCase::Ptr DOColor(const engine::MaterialPtr& material, std::string_view colorID, const glm::vec4& resultValue,
                       float time, float delay, bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<MaterialTweenCases::MaterialColor>(material, colorID, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DoFloat(const engine::MaterialPtr& material, std::string_view floatID, float resultValue, float time,
                       float delay, bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<MaterialTweenCases::MaterialFloat>(material, floatID, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

}  // namespace curbside
