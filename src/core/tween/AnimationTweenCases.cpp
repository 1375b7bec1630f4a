/*
 * Polls an animator from inside a tween, so the end of the wait comes from the animator's state
 * and not from elapsed time.
 */
#include "core/tween/AnimationTweenCases.h"

#include "core/tween/TweenCaseFunction.h"
#include "core/tween/TweenHandle.h"

#include <limits>

namespace curbside {

namespace AnimationTweenCases {

Wait::Wait(engine::Animator* target) : animation(target) {
    CheckTarget(target);
    if (target) parentObject = target->gameObject();
}

void Wait::Invoke(float) {
    if (!animation->isPlaying()) Complete();
}

}  // namespace AnimationTweenCases

TweenCase::Ptr WaitForEnd(engine::Animator* animation, float delay, bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<AnimationTweenCases::Wait>(animation);
    // The largest float as duration keeps the timer from ending the wait before Invoke does.
    return StartTypedTween(std::move(tween), std::numeric_limits<float>::max(), delay, unscaledTime, tweenType);
}

}  // namespace curbside
