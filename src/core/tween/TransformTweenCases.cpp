/*
 * Builds tweens that animate a transform: each function packs the transform and its end values
 * into a case with MakeTween, then StartTypedTween gives that case its timing and enters it in the
 * list tweenType names. The uniform-scale overloads only widen their floats and forward to the
 * vector ones. Nothing moves during the call itself; the Tween host's pass over that list later
 * advances progress and invokes the case. The list holds its own share of a registered tween, so a
 * caller may drop the returned pointer without stopping it. A tweenType that names none of the
 * lists leaves the tween unregistered, and it is never stepped.
 */
#include "core/tween/TransformTweenCases.h"

#include "core/tween/TransformTweenCaseTypes.h"
#include "core/tween/TweenHandle.h"

#include <limits>

namespace curbside {

using namespace TransformTweenCases;
using engine::Transform;

// Progress grows by delta / time per step, so 0.3 seconds at a delta of 0.06 adds 0.2 each step. A
// time of zero or less finishes on the first step whose delta is above zero.
TweenCase::Ptr DOMove(Transform* t, const glm::vec3& resultValue, float time, float delay, bool unscaledTime,
                      UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<Position>(t, resultValue), time, delay, unscaledTime, tweenType);
}

// Only the end point is live here; time still decides when the tween ends, however far the target
// has moved meanwhile. Use DoFollow when distance should end it.
TweenCase::Ptr DOMove(Transform* t, Transform* target, float time, float delay, bool unscaledTime,
                      UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<PositionTransform>(t, target), time, delay, unscaledTime, tweenType);
}

// Because the other axes are not fixed at the start, tweens on different axes of one transform can
// run together without undoing each other.
TweenCase::Ptr DOMoveX(Transform* t, float resultValue, float time, float delay, bool unscaledTime,
                       UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<PositionX>(t, resultValue), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOMoveY(Transform* t, float resultValue, float time, float delay, bool unscaledTime,
                       UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<PositionY>(t, resultValue), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOMoveZ(Transform* t, float resultValue, float time, float delay, bool unscaledTime,
                       UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<PositionZ>(t, resultValue), time, delay, unscaledTime, tweenType);
}

// One case drives both axes, so there is a single handle to kill and a single completion, which
// two separate axis tweens would not give.
TweenCase::Ptr DOMoveXZ(Transform* t, float x, float z, float time, float delay, bool unscaledTime,
                        UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<PositionXZ>(t, x, z), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOLocalMove(Transform* t, const glm::vec3& resultValue, float time, float delay, bool unscaledTime,
                           UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<LocalMove>(t, resultValue), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOLocalMoveX(Transform* t, float resultValue, float time, float delay, bool unscaledTime,
                            UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<LocalPositionX>(t, resultValue), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOLocalMoveY(Transform* t, float resultValue, float time, float delay, bool unscaledTime,
                            UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<LocalPositionY>(t, resultValue), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOLocalMoveZ(Transform* t, float resultValue, float time, float delay, bool unscaledTime,
                            UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<LocalPositionZ>(t, resultValue), time, delay, unscaledTime, tweenType);
}

// In the Update list a delay of 0.5 with deltas of 0.2 takes three steps to wait out (0.2, 0.4,
// 0.6). Scaling starts on the fourth, and the 0.1 left over is dropped.
TweenCase::Ptr DOScale(Transform* t, const glm::vec3& resultValue, float time, float delay, bool unscaledTime,
                       UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<Scale>(t, resultValue), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOScale(Transform* t, float resultValue, float time, float delay, bool unscaledTime,
                       UpdateMethod tweenType) {
    // The explicit glm::vec3 fills all three components, so 2 becomes (2, 2, 2), and it selects
    // the vector overload instead of calling this one again.
    return DOScale(t, glm::vec3(resultValue), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOScaleX(Transform* t, float resultValue, float time, float delay, bool unscaledTime,
                        UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<ScaleX>(t, resultValue), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOScaleY(Transform* t, float resultValue, float time, float delay, bool unscaledTime,
                        UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<ScaleY>(t, resultValue), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOScaleZ(Transform* t, float resultValue, float time, float delay, bool unscaledTime,
                        UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<ScaleZ>(t, resultValue), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOPushScale(Transform* t, const glm::vec3& firstScale, const glm::vec3& secondScale,
                           float firstScaleTime, float secondScaleTime, Ease::Type firstScaleEasing,
                           Ease::Type secondScaleEasing, float delay, bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<PushScale>(t, firstScale, secondScale, firstScaleTime, firstScaleEasing, secondScaleEasing);
    // The case is told only firstScaleTime; secondScaleTime reaches it solely through this total,
    // so the two must stay in step. With 0.2 and 0.3 the duration is 0.5, and the first phase ends
    // at progress 0.2 / 0.5 = 0.4.
    return StartTypedTween(std::move(tween), firstScaleTime + secondScaleTime, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOPushScale(Transform* t, float firstScale, float secondScale, float firstScaleTime,
                           float secondScaleTime, Ease::Type firstScaleEasing, Ease::Type secondScaleEasing,
                           float delay, bool unscaledTime, UpdateMethod tweenType) {
    return DOPushScale(t, glm::vec3(firstScale), glm::vec3(secondScale), firstScaleTime, secondScaleTime,
                       firstScaleEasing, secondScaleEasing, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOPingPongScale(Transform* t, float minValue, float maxValue, float time, Ease::Type positiveScaleEasing,
                               Ease::Type negativeScaleEasing, float delay, bool unscaledTime) {
    // The same time goes to the case and to StartTypedTween below; changing one alone would put
    // the turning point out of step with the tween's real duration.
    auto tween = MakeTween<PingPongScale>(t, minValue, maxValue, time, positiveScaleEasing, negativeScaleEasing);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, UpdateMethod::Update);
}

TweenCase::Ptr DORotate(Transform* t, const glm::vec3& eulerAngles, float time, float delay, bool unscaledTime,
                        UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<RotateAngle>(t, eulerAngles), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DORotate(Transform* t, const glm::quat& rotation, float time, float delay, bool unscaledTime,
                        UpdateMethod tweenType) {
    // Progress can pass 1 on the last step, since only the step is capped: 0.9 plus a step of 0.3
    // gives 1.2. Unclamped interpolation then turns beyond the goal for that one Invoke, before
    // DefaultComplete runs.
    return StartTypedTween(MakeTween<RotateQuaternion>(t, rotation), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOLocalRotate(Transform* t, const glm::quat& rotation, float time, float delay, bool unscaledTime,
                             UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<LocalRotate>(t, rotation), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOLocalRotate(Transform* t, const glm::vec3& eulerAngles, float time, float delay, bool unscaledTime,
                             UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<LocalRotateAngle>(t, eulerAngles), time, delay, unscaledTime, tweenType);
}

// rotationVector is a rate, not an end value, so time sets the total turn: 90 degrees per second
// for 2 seconds gives about 180. The last step passes its whole delta, so the total is not exact.
TweenCase::Ptr DORotateConstant(Transform* t, const glm::vec3& rotationVector, float time, float delay,
                                bool unscaledTime, UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<RotateConstant>(t, rotationVector), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOLookAt(Transform* t, const glm::vec3& point, float time, float delay, bool unscaledTime,
                        UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<LookAt>(t, point), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOLookAt2D(Transform* t, const glm::vec3& point, LookAtType type, float time, float delay,
                          bool unscaledTime, UpdateMethod tweenType) {
    return StartTypedTween(MakeTween<LookAt2D>(t, point, type), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOShake(Transform* t, float magnitude, float time, float delay, bool unscaledTime,
                       UpdateMethod tweenType) {
    // In the FixedUpdate list an unscaled step is fixedDeltaTime / timeScale. At 0.02 and a time
    // scale of 0.5 that is 0.04, so a 0.4 second shake takes about ten steps instead of twenty.
    return StartTypedTween(MakeTween<Shake>(t, magnitude), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOBezierMove(Transform* t, const glm::vec3& target, float upOffset, float rightOffset, float time,
                            float delay, bool unscaledTime, UpdateMethod tweenType) {
    // The offsets shape the curve but not its duration, so larger ones make a longer path covered
    // in the same time, and therefore a faster move.
    auto tween = MakeTween<BezierPosition>(t, target, upOffset, rightOffset);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOBezierFollow(Transform* t, Transform* target, float upOffset, float rightOffset, float time,
                              float delay, bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<BezierFollow>(t, target, upOffset, rightOffset);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DoPath(Transform* t, std::span<const glm::vec3> points, float time, float delay, bool unscaledTime,
                      UpdateMethod tweenType) {
    // time covers the whole path, not one segment. With linear easing, segments of length 1 and 3
    // over 4 seconds take 1 and 3 seconds.
    return StartTypedTween(MakeTween<Path>(t, points), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DoFollow(Transform* t, Transform* target, float speed, float minimumDistance, float delay,
                        bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<Follow>(t, target, speed, minimumDistance);
    // The huge duration keeps progress from ending the chase: a delta of 0.02 adds about 6e-41,
    // which never adds up to 1 in practice. The end has to come from the case's own distance test.
    // Zero would not mean endless here, as it finishes on the first step that moves time.
    return StartTypedTween(std::move(tween), std::numeric_limits<float>::max(), delay, unscaledTime, tweenType);
}

}  // namespace curbside
