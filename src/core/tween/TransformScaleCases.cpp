/*
 * Scales a transform in one blend, in two phases with separate easings, or in a pulse up and back.
 * Scale and PushScale work from the tween's state, whereas PingPongScale adds up the deltas given
 * to Invoke and so keeps its own time. The two-phase cases pick the phase from the elapsed seconds
 * and turn the time within it into a 0..1 progress for that phase's easing.
 */
#include "core/tween/TransformTweenCaseTypes.h"

#include <algorithm>
#include <glm/common.hpp>

namespace curbside::TransformTweenCases {

namespace {
float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
// A phase of no length counts as not begun instead of dividing by zero.
float Ratio(float part, float whole) {
    return whole != 0.0f ? part / whole : 0.0f;
}
}  // namespace

Scale::Scale(Transform* object, const glm::vec3& result) : TweenCaseFunction(object, result) {
    if (object) startValue = object->localScale();
}
void Scale::Invoke(float) {
    tweenObject->SetLocalScale(Lerp());
}
void Scale::DefaultComplete() {
    tweenObject->SetLocalScale(resultValue);
}

PushScale::PushScale(Transform* object, const glm::vec3& first, const glm::vec3& second, float firstScaleTime,
                     Ease::Type firstEasing, Ease::Type secondEasing)
    : TweenCaseFunction(object, second),
      firstScaleValue(first),
      firstTime(firstScaleTime),
      firstScaleEasing(Ease::GetFunction(firstEasing)),
      secondScaleEasing(Ease::GetFunction(secondEasing)) {
    if (object) startValue = object->localScale();
}

void PushScale::Invoke(float) {
    const float relativeState = duration * state;  // seconds into the push
    // With duration 1 and firstTime 0.25, state 0.4 is 0.4 s in: the second phase, at (0.4 - 0.25)
    // / 0.75 = 0.2. The exact boundary still belongs to the first phase, at progress 1.
    if (relativeState <= firstTime) {
        float t = firstScaleEasing->Interpolate(Clamp01(Ratio(relativeState, firstTime)));
        tweenObject->SetLocalScale(glm::mix(startValue, firstScaleValue, t));
    } else {
        // Reached only if firstTime is shorter than the time elapsed; otherwise the second scale
        // is first written by DefaultComplete.
        float t = secondScaleEasing->Interpolate(Clamp01(Ratio(relativeState - firstTime, duration - firstTime)));
        tweenObject->SetLocalScale(glm::mix(firstScaleValue, resultValue, t));
    }
}
void PushScale::DefaultComplete() {
    tweenObject->SetLocalScale(resultValue);
}

PingPongScale::PingPongScale(Transform* object, float minScale, float maxScale, float time, Ease::Type positive,
                             Ease::Type negative)
    : TweenCaseFunction(object, minScale),
      minValue(minScale),
      maxValue(maxScale),
      halfTime(time / 2),
      positiveScaleEasing(Ease::GetFunction(positive)),
      negativeScaleEasing(Ease::GetFunction(negative)) {
    // Invoke does not use this value: the pulse begins at minValue whatever scale the object had.
    if (object) startValue = object->localScale().x;
}

void PingPongScale::Invoke(float deltaTime) {
    totalTime += deltaTime;
    float s;
    // A zero half time would divide by zero: such a pulse is over at once.
    if (totalTime <= halfTime) {
        // With a time of 1 the half is 0.5: a total of 0.25 is halfway up, and 0.75 is halfway
        // down again.
        s = glm::mix(minValue, maxValue, positiveScaleEasing->Interpolate(Ratio(totalTime, halfTime)));
    } else {
        float t = halfTime > 0 ? (totalTime - halfTime) / halfTime : 1.0f;
        s = glm::mix(maxValue, minValue, negativeScaleEasing->Interpolate(t));
    }
    tweenObject->SetLocalScale(glm::vec3(s));
}
void PingPongScale::DefaultComplete() {
    tweenObject->SetLocalScale(glm::vec3(minValue));
}

}  // namespace curbside::TransformTweenCases
