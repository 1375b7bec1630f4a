#pragma once
// A tween that waits for an animator to finish what it plays:
//
//   curbside::WaitForEnd(animator)->OnComplete([] { ... });
//
// It has no time limit and completes on the first step on which the animator no longer plays
// (see engine::Animator::isPlaying: a looping state plays until it is left). An animator that is
// destroyed (alone or with its object) ends the wait without calling its listeners, as every
// typed tween does when its target is gone: nothing is left for them to act on.

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "engine/Animator.h"

namespace curbside {

namespace AnimationTweenCases {

class Wait final : public TweenCase {
public:
    explicit Wait(engine::Animator* animation);
    bool Validate() final { return CheckHandle().IsAlive(); }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override {}

private:
    engine::Animator* animation;  // used only while the handle the pass checks answers
};

}  // namespace AnimationTweenCases

TweenCase::Ptr WaitForEnd(engine::Animator* animation, float delay = 0, bool unscaledTime = false,
                          UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
