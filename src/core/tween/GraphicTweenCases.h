#pragma once
// Typed tweens on a UI graphic's colour (images, raw images, labels), free functions like the
// transform ones:
//
//   curbside::DOFade(badgeImage, 0.0f, 0.2f)->OnComplete([] { ... });
//
// A graphic that is destroyed (alone or with its object) ends the tween without a write.

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "core/tween/UpdateMethod.h"
#include "engine/ui/Graphic.h"

#include <glm/vec4.hpp>

namespace curbside {

namespace GraphicTweenCases {

// All four channels.
class GraphicColor final : public TweenCaseFunction<engine::ui::Graphic, glm::vec4> {
public:
    GraphicColor(engine::ui::Graphic* tweenObject, const glm::vec4& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Alpha only; the colour channels are read again every step, so a colour set meanwhile stays.
class Fade final : public TweenCaseFunction<engine::ui::Graphic, float> {
public:
    Fade(engine::ui::Graphic* tweenObject, float resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

}  // namespace GraphicTweenCases

TweenCase::Ptr DOColor(engine::ui::Graphic* graphic, const glm::vec4& resultValue, float time, float delay = 0,
                       bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOFade(engine::ui::Graphic* graphic, float alpha, float time, float delay = 0, bool unscaledTime = false,
                      UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
