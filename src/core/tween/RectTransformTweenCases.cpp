/*
 * Moves, shakes and resizes UI rectangles over time. Each rectangle function builds a typed tween,
 * which samples its starting state in the constructor, and passes it to StartTypedTween with the
 * timing. Invoke then writes a blended value and DefaultComplete the exact end. The overloads that
 * take a graphic forward to the rectangle ones. Constructors accept a null rectangle, while Invoke
 * and DefaultComplete use the target untested and rely on it having been checked first.
 */
#include "core/tween/RectTransformTweenCases.h"

#include "core/tween/TweenHandle.h"
#include "engine/Random.h"

#include <glm/common.hpp>

namespace curbside {

namespace RectTransformTweenCases {

AnchoredPosition::AnchoredPosition(RectTransform* rect, const glm::vec2& result) : TweenCaseFunction(rect, result) {
    // Read when the tween is built, before StartTypedTween is given the delay, so a move made
    // during the delay does not change the start read here.
    if (rect) startValue = rect->anchoredPosition();
}
void AnchoredPosition::Invoke(float) {
    tweenObject->SetAnchoredPosition(Lerp());
}
void AnchoredPosition::DefaultComplete() {
    // Writes the target itself, not Lerp(), so the end position does not hang on the easing's last
    // value.
    tweenObject->SetAnchoredPosition(resultValue);
}

AnchoredPosition3D::AnchoredPosition3D(RectTransform* rect, const glm::vec3& result) : TweenCaseFunction(rect, result) {
    // The rectangle's position has two components, so z is filled in to match the vec3 target.
    // From (0, 0) to (100, 50, 8), a blend at half gives (50, 25, 4), of which (50, 25) is
    // written.
    if (rect) startValue = glm::vec3(rect->anchoredPosition(), 0.0f);
}
void AnchoredPosition3D::Invoke(float) {
    tweenObject->SetAnchoredPosition(glm::vec2(Lerp()));
}
void AnchoredPosition3D::DefaultComplete() {
    tweenObject->SetAnchoredPosition(glm::vec2(resultValue));
}

// The tween keeps its own copy of the curve, so the caller's need not outlive the call.
AnchoredPositionWithVerticalOffset::AnchoredPositionWithVerticalOffset(RectTransform* rect, const glm::vec2& result,
                                                                       const engine::AnimationCurve& curve)
    : TweenCaseFunction(rect, result), verticalOffset(curve) {
    if (rect) startValue = rect->anchoredPosition();
}
void AnchoredPositionWithVerticalOffset::Invoke(float) {
    const float eased = Interpolate(state);
    const float x = startValue.x + (resultValue.x - startValue.x) * eased;
    // A curve left blank adds no offset: a straight path rather than a dip to 0 and a jump back.
    const float offset = verticalOffset.EvaluateOr(state, 1.0f);
    // The curve scales the target, not the distance. With a start of 10, a target of 20, a curve
    // value of 1.5 and eased progress of 0.5, y is 10 + (30 - 10) * 0.5 = 20, where a straight
    // path gives 15. A target y of 0 cancels the curve, and a curve that ends at 1 leads into the
    // value DefaultComplete writes.
    const float y = startValue.y + (resultValue.y * offset - startValue.y) * eased;
    tweenObject->SetAnchoredPosition({x, y});
}
void AnchoredPositionWithVerticalOffset::DefaultComplete() {
    tweenObject->SetAnchoredPosition(resultValue);
}

Shake::Shake(RectTransform* rect, float magnitude) : TweenCaseFunction(rect, magnitude) {
    if (rect) startPosition = rect->anchoredPosition();
}
void Shake::Invoke(float) {
    // Each step draws a new point around the stored start, not the current position, so offsets do
    // not add up and other moves of the rectangle are overwritten. At magnitude 10 and eased
    // progress 0.5 the offset is at most 5 units.
    tweenObject->SetAnchoredPosition(startPosition +
                                     engine::Random::insideUnitCircle() * resultValue * Interpolate(state));
}
void Shake::DefaultComplete() {
    // The jitter does not fade out by itself, so this write is what brings the rectangle back.
    tweenObject->SetAnchoredPosition(startPosition);
}

SizeScale::SizeScale(RectTransform* rect, const glm::vec2& result) : TweenCaseFunction(rect, result) {
    if (rect) startValue = rect->sizeDelta();
}
void SizeScale::Invoke(float) {
    tweenObject->SetSizeDelta(Lerp());
}
void SizeScale::DefaultComplete() {
    tweenObject->SetSizeDelta(resultValue);
}

}  // namespace RectTransformTweenCases

using namespace RectTransformTweenCases;
using engine::ui::Graphic;

namespace {
// A graphic's operations act on its rectangle; a null graphic gives a null rectangle, whose tween
// ends on its first step.
RectTransform* RectOf(Graphic* graphic) {
    return graphic ? graphic->rectTransform() : nullptr;
}
}  // namespace

TweenCase::Ptr DOAnchoredPosition(RectTransform* rect, const glm::vec2& resultValue, float time, float delay,
                                  bool unscaledTime, UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<AnchoredPosition>(rect, resultValue), time, delay, unscaledTime, tweenType);
}
TweenCase::Ptr DOAnchoredPosition(Graphic* graphic, const glm::vec2& resultValue, float time, float delay,
                                  bool unscaledTime, UpdateMethod tweenType) {
    return DOAnchoredPosition(RectOf(graphic), resultValue, time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOAnchoredPosition(RectTransform* rect, const glm::vec3& resultValue, float time, float delay,
                                  bool unscaledTime, UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<AnchoredPosition3D>(rect, resultValue), time, delay, unscaledTime, tweenType);
}
TweenCase::Ptr DOAnchoredPosition(Graphic* graphic, const glm::vec3& resultValue, float time, float delay,
                                  bool unscaledTime, UpdateMethod tweenType) {
    return DOAnchoredPosition(RectOf(graphic), resultValue, time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOAnchoredPositionWithVerticalOffset(RectTransform* rect, const glm::vec2& resultValue,
                                                    const engine::AnimationCurve& verticalOffset, float time,
                                                    float delay, bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<AnchoredPositionWithVerticalOffset>(rect, resultValue, verticalOffset);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}
TweenCase::Ptr DOAnchoredPositionWithVerticalOffset(Graphic* graphic, const glm::vec2& resultValue,
                                                    const engine::AnimationCurve& verticalOffset, float time,
                                                    float delay, bool unscaledTime, UpdateMethod tweenType) {
    return DOAnchoredPositionWithVerticalOffset(RectOf(graphic), resultValue, verticalOffset, time, delay, unscaledTime,
                                                tweenType);
}

TweenCase::Ptr DOAnchoredPositionShake(RectTransform* rect, float magnitude, float time, float delay, bool unscaledTime,
                                       UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<Shake>(rect, magnitude), time, delay, unscaledTime, tweenType);
}
TweenCase::Ptr DOAnchoredPositionShake(Graphic* graphic, float magnitude, float time, float delay, bool unscaledTime,
                                       UpdateMethod tweenType) {
    return DOAnchoredPositionShake(RectOf(graphic), magnitude, time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOSizeScale(RectTransform* rect, float factor, float time, float delay, bool unscaledTime,
                           UpdateMethod tweenType) {
    // Worked out once, at the call: 200 by 100 with a factor of 1.5 aims at 300 by 150. A call
    // made during another resize scales the size of that moment, not the one it is heading for.
    // The null test is needed because the size is read before the tween exists; the zero is only a
    // filler.
    const glm::vec2 size = rect ? rect->sizeDelta() * factor : glm::vec2(0.0f);
    return StartTypedTween(MakeTween<SizeScale>(rect, size), time, delay, unscaledTime, tweenType);
}
TweenCase::Ptr DOSizeScale(Graphic* graphic, float factor, float time, float delay, bool unscaledTime,
                           UpdateMethod tweenType) {
    return DOSizeScale(RectOf(graphic), factor, time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOSize(RectTransform* rect, const glm::vec2& resultValue, float time, float delay, bool unscaledTime,
                      UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<SizeScale>(rect, resultValue), time, delay, unscaledTime, tweenType);
}
TweenCase::Ptr DOSize(Graphic* graphic, const glm::vec2& resultValue, float time, float delay, bool unscaledTime,
                      UpdateMethod tweenType) {
    return DOSize(RectOf(graphic), resultValue, time, delay, unscaledTime, tweenType);
}
TweenCase::Ptr DOSize(RectTransform* rect, const glm::vec3& resultValue, float time, float delay, bool unscaledTime,
                      UpdateMethod tweenType) {
    // Narrows to x and y and reuses the vec2 path, unlike DOAnchoredPosition, which has a separate
    // tween type for a vec3.
    return DOSize(rect, glm::vec2(resultValue), time, delay, unscaledTime, tweenType);
}
TweenCase::Ptr DOSize(Graphic* graphic, const glm::vec3& resultValue, float time, float delay, bool unscaledTime,
                      UpdateMethod tweenType) {
    return DOSize(RectOf(graphic), glm::vec2(resultValue), time, delay, unscaledTime, tweenType);
}

}  // namespace curbside
