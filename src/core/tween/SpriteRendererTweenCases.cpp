/*
 * Tweens a sprite's tint by writing its color field directly, from a start read when the tween is
 * built, before StartTypedTween is given the delay.
 */
#include "core/tween/SpriteRendererTweenCases.h"

#include "core/tween/TweenHandle.h"

namespace curbside {

namespace SpriteRendererTweenCases {

ColorChange::ColorChange(engine::SpriteRenderer* sprite, const glm::vec4& result) : TweenCaseFunction(sprite, result) {
    if (sprite) startValue = sprite->color;
}
void ColorChange::Invoke(float) {
    // Replaces alpha too, so if a Fade runs on the same sprite at the same time, whichever writes
    // later in the step decides the alpha.
    tweenObject->color = Lerp();
}
void ColorChange::DefaultComplete() {
    tweenObject->color = resultValue;
}

Fade::Fade(engine::SpriteRenderer* sprite, float alpha) : TweenCaseFunction(sprite, alpha) {
    if (sprite) startValue = sprite->color.a;
}
void Fade::Invoke(float) {
    tweenObject->color.a = Lerp();
}
void Fade::DefaultComplete() {
    // Sets the exact alpha, so a fade to 0 ends at 0 whatever the easing gave last.
    tweenObject->color.a = resultValue;
}

}  // namespace SpriteRendererTweenCases

TweenCase::Ptr DOColor(engine::SpriteRenderer* sprite, const glm::vec4& resultValue, float time, float delay,
                       bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<SpriteRendererTweenCases::ColorChange>(sprite, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOFade(engine::SpriteRenderer* sprite, float alpha, float time, float delay, bool unscaledTime,
                      UpdateMethod tweenType) {
    auto tween = MakeTween<SpriteRendererTweenCases::Fade>(sprite, alpha);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

}  // namespace curbside
