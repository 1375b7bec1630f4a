#pragma once
// Typed tweens on a sprite's tint, free functions like the transform ones:
//
//   curbside::DOFade(markSprite, 0.0f, 0.25f)->OnComplete([] { ... });
//
// A sprite renderer that is destroyed (alone or with its object) ends the tween without a write.

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "core/tween/UpdateMethod.h"
#include "engine/SpriteRenderer.h"

#include <glm/vec4.hpp>

namespace curbside {

namespace SpriteRendererTweenCases {

// All four channels.
class ColorChange final : public TweenCaseFunction<engine::SpriteRenderer, glm::vec4> {
public:
    ColorChange(engine::SpriteRenderer* tweenObject, const glm::vec4& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Alpha only; the colour channels are read again every step.
class Fade final : public TweenCaseFunction<engine::SpriteRenderer, float> {
public:
    Fade(engine::SpriteRenderer* tweenObject, float resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

}  // namespace SpriteRendererTweenCases

TweenCase::Ptr DOColor(engine::SpriteRenderer* sprite, const glm::vec4& resultValue, float time, float delay = 0,
                       bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOFade(engine::SpriteRenderer* sprite, float alpha, float time, float delay = 0,
                      bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
