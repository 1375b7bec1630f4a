/*
 * Animates one named colour or float on a renderer through its property block, without writing to
 * the shared material. The constructor looks up the value on show as the start, and both the steps
 * and the completion go through Write. One template covers both value types, choosing the float or
 * colour calls at compile time.
 */
#include "core/tween/RendererTweenCases.h"

#include "core/tween/TweenHandle.h"

#include <type_traits>

namespace curbside {

namespace RendererTweenCases {

namespace {

template <typename TValue>
TValue ShownValue(const engine::Renderer& renderer, const std::string& id) {
    const engine::MaterialPropertyBlock& own = renderer.PropertyBlock();
    const engine::Material* material = renderer.sharedMaterial().get();
    if constexpr (std::is_same_v<TValue, float>) {
        // Asking HasFloat first lets an override of exactly 0 win over the material; the value
        // alone could not tell 0 from unset.
        if (own.HasFloat(id)) return own.GetFloat(id);
        return material ? material->GetFloat(id, 0.0f) : 0.0f;
    } else {
        if (own.HasColor(id)) return own.GetColor(id, glm::vec4(0.0f));
        return material ? material->GetColor(id, glm::vec4(0.0f)) : glm::vec4(0.0f);
    }
}

}  // namespace

template <typename TValue>
PropertyBlockValue<TValue>::PropertyBlockValue(engine::Renderer* renderer, std::string_view id, const TValue& result)
    : TweenCaseFunction<engine::Renderer, TValue>(renderer, result), propertyID(id) {
    // By now propertyID holds its own copy of the name, so the caller's string_view only has to
    // last through construction.
    if (renderer) this->startValue = ShownValue<TValue>(*renderer, propertyID);
}

template <typename TValue>
void PropertyBlockValue<TValue>::Invoke(float) {
    Write(this->Lerp());
}

template <typename TValue>
void PropertyBlockValue<TValue>::DefaultComplete() {
    Write(this->resultValue);
}

template <typename TValue>
void PropertyBlockValue<TValue>::Write(const TValue& value) {
    this->tweenObject->GetPropertyBlock(block);
    if constexpr (std::is_same_v<TValue, float>)
        block.SetFloat(propertyID, value);
    else
        block.SetColor(propertyID, value);
    this->tweenObject->SetPropertyBlock(block);
}

// The member definitions live in this .cpp, so other sources link against these two
// instantiations. A further value type needs a line here and its own handling in ShownValue and
// Write.
template class PropertyBlockValue<glm::vec4>;
template class PropertyBlockValue<float>;

}  // namespace RendererTweenCases

TweenCase::Ptr DOPropertyBlockColor(engine::Renderer* renderer, std::string_view colorID, const glm::vec4& resultValue,
                                    float time, float delay, bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<RendererTweenCases::PropertyBlockColor>(renderer, colorID, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOPropertyBlockFloat(engine::Renderer* renderer, std::string_view floatID, float resultValue, float time,
                                    float delay, bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<RendererTweenCases::PropertyBlockFloat>(renderer, floatID, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

}  // namespace curbside
