/*
 * Tweens a UI graphic's whole colour or its alpha alone. The constructor samples the start value,
 * each step writes the interpolated one, and completion writes the target; DOColor and DOFade
 * build the case and hand it to StartTypedTween with the timing.
 */
#include "core/tween/GraphicTweenCases.h"

#include "core/tween/TweenHandle.h"

namespace curbside {

namespace GraphicTweenCases {

GraphicColor::GraphicColor(engine::ui::Graphic* graphic, const glm::vec4& result) : TweenCaseFunction(graphic, result) {
    // Read when the tween is built, before the delay is even passed on; a null graphic is not
    // touched.
    if (graphic) startValue = graphic->color();
}
void GraphicColor::Invoke(float) {
    tweenObject->SetColor(Lerp());
}
// Writes the target itself rather than Lerp(), so the end colour does not depend on the easing.
void GraphicColor::DefaultComplete() {
    tweenObject->SetColor(resultValue);
}

Fade::Fade(engine::ui::Graphic* graphic, float alpha) : TweenCaseFunction(graphic, alpha) {
    if (graphic) startValue = graphic->alpha();
}
void Fade::Invoke(float) {
    tweenObject->SetAlpha(Lerp());
}
void Fade::DefaultComplete() {
    tweenObject->SetAlpha(resultValue);
}

}  // namespace GraphicTweenCases

TweenCase::Ptr DOColor(engine::ui::Graphic* graphic, const glm::vec4& resultValue, float time, float delay,
                       bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<GraphicTweenCases::GraphicColor>(graphic, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOFade(engine::ui::Graphic* graphic, float alpha, float time, float delay, bool unscaledTime,
                      UpdateMethod tweenType) {
    auto tween = MakeTween<GraphicTweenCases::Fade>(graphic, alpha);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

}  // namespace curbside
