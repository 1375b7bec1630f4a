/*
 * Tweens an image's fill amount from its value when the tween is built to the requested one, with
 * DOFillAmount building the case and starting it.
 */
#include "core/tween/ImageTweenCases.h"

#include "core/tween/TweenHandle.h"

namespace curbside {

namespace ImageTweenCases {

ImageFill::ImageFill(engine::ui::Image* image, float result) : TweenCaseFunction(image, result) {
    if (image) startValue = image->fillAmount();
}
void ImageFill::Invoke(float) {
    tweenObject->SetFillAmount(Lerp());
}
// Sets the exact target, so the final fill does not depend on the last interpolated step.
void ImageFill::DefaultComplete() {
    tweenObject->SetFillAmount(resultValue);
}

}  // namespace ImageTweenCases

TweenCase::Ptr DOFillAmount(engine::ui::Image* image, float resultValue, float time, float delay, bool unscaledTime,
                            UpdateMethod tweenType) {
    auto tween = MakeTween<ImageTweenCases::ImageFill>(image, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

}  // namespace curbside
