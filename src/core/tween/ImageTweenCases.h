#pragma once
// Typed tweens on a UI image, free functions like the transform ones:
//
//   curbside::DOFillAmount(timerImage, 0.0f, 10.0f);
//
// An image that is destroyed (alone or with its object) ends the tween without a write.

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "core/tween/UpdateMethod.h"
#include "engine/ui/Image.h"

namespace curbside {

namespace ImageTweenCases {

// The image keeps its fill within 0..1, so an overshooting easing stops at the ends.
class ImageFill final : public TweenCaseFunction<engine::ui::Image, float> {
public:
    ImageFill(engine::ui::Image* tweenObject, float resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

}  // namespace ImageTweenCases

TweenCase::Ptr DOFillAmount(engine::ui::Image* image, float resultValue, float time, float delay = 0,
                            bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
