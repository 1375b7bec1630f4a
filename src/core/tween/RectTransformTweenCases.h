#pragma once
// Typed tweens on UI rectangles, free functions like the transform ones:
//
//   curbside::DOAnchoredPosition(panelRect, glm::vec2(0, -120), 0.3f)->SetEasing(Ease::Type::CubicOut);
//
// Each takes a RectTransform, or a graphic and then acts on the graphic's rectangle. Positions
// and sizes are in the canvas's reference units. "Size" is the rectangle's size delta, which is
// its size while its anchors meet at one point (the usual case for a tweened panel). A rectangle
// that is destroyed (alone or with its object) ends the tween without a write.

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "core/tween/UpdateMethod.h"
#include "engine/curve/AnimationCurve.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace curbside {

namespace RectTransformTweenCases {

using engine::ui::RectTransform;

class AnchoredPosition final : public TweenCaseFunction<RectTransform, glm::vec2> {
public:
    AnchoredPosition(RectTransform* tweenObject, const glm::vec2& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// The UI has no depth: z is carried through the tween (starting at 0) and only x and y are written.
class AnchoredPosition3D final : public TweenCaseFunction<RectTransform, glm::vec3> {
public:
    AnchoredPosition3D(RectTransform* tweenObject, const glm::vec3& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// x as usual; y = start.y + (result.y * curve(progress) - start.y) * eased progress, the curve
// read at the raw progress, so the curve lifts or drops the path on its way.
class AnchoredPositionWithVerticalOffset final : public TweenCaseFunction<RectTransform, glm::vec2> {
public:
    AnchoredPositionWithVerticalOffset(RectTransform* tweenObject, const glm::vec2& resultValue,
                                       const engine::AnimationCurve& verticalOffset);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    engine::AnimationCurve verticalOffset;
};

// The value is the magnitude; the rectangle jitters inside a circle that grows with the eased
// progress and ends where it started.
class Shake final : public TweenCaseFunction<RectTransform, float> {
public:
    Shake(RectTransform* tweenObject, float magnitude);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    glm::vec2 startPosition{0.0f};
};

// The size delta, toward an absolute value (DOSizeScale works out current size * factor first).
class SizeScale final : public TweenCaseFunction<RectTransform, glm::vec2> {
public:
    SizeScale(RectTransform* tweenObject, const glm::vec2& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

}  // namespace RectTransformTweenCases

TweenCase::Ptr DOAnchoredPosition(engine::ui::RectTransform* rect, const glm::vec2& resultValue, float time,
                                  float delay = 0, bool unscaledTime = false,
                                  UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOAnchoredPosition(engine::ui::Graphic* graphic, const glm::vec2& resultValue, float time,
                                  float delay = 0, bool unscaledTime = false,
                                  UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOAnchoredPosition(engine::ui::RectTransform* rect, const glm::vec3& resultValue, float time,
                                  float delay = 0, bool unscaledTime = false,
                                  UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOAnchoredPosition(engine::ui::Graphic* graphic, const glm::vec3& resultValue, float time,
                                  float delay = 0, bool unscaledTime = false,
                                  UpdateMethod tweenType = UpdateMethod::Update);

TweenCase::Ptr DOAnchoredPositionWithVerticalOffset(engine::ui::RectTransform* rect, const glm::vec2& resultValue,
                                                    const engine::AnimationCurve& verticalOffset, float time,
                                                    float delay = 0, bool unscaledTime = false,
                                                    UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOAnchoredPositionWithVerticalOffset(engine::ui::Graphic* graphic, const glm::vec2& resultValue,
                                                    const engine::AnimationCurve& verticalOffset, float time,
                                                    float delay = 0, bool unscaledTime = false,
                                                    UpdateMethod tweenType = UpdateMethod::Update);

TweenCase::Ptr DOAnchoredPositionShake(engine::ui::RectTransform* rect, float magnitude, float time, float delay = 0,
                                       bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOAnchoredPositionShake(engine::ui::Graphic* graphic, float magnitude, float time, float delay = 0,
                                       bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

// To the current size times factor.
TweenCase::Ptr DOSizeScale(engine::ui::RectTransform* rect, float factor, float time, float delay = 0,
                           bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOSizeScale(engine::ui::Graphic* graphic, float factor, float time, float delay = 0,
                           bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

// To (x, y); a z is ignored.
TweenCase::Ptr DOSize(engine::ui::RectTransform* rect, const glm::vec2& resultValue, float time, float delay = 0,
                      bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOSize(engine::ui::Graphic* graphic, const glm::vec2& resultValue, float time, float delay = 0,
                      bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOSize(engine::ui::RectTransform* rect, const glm::vec3& resultValue, float time, float delay = 0,
                      bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOSize(engine::ui::Graphic* graphic, const glm::vec3& resultValue, float time, float delay = 0,
                      bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
