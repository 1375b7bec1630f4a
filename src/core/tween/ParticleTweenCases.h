#pragma once
// A tween that waits for a particle system, with its children, to die out:
//
//   curbside::WaitForEnd(effect)->OnComplete([] { ... });  // then return it to its pool
//
// It has no time limit and completes on the first step on which the system is no longer alive
// (neither emitting nor holding a live particle). A system that is destroyed (alone or with its
// object) ends the wait without calling its listeners, as every typed tween does when its
// target is gone: nothing is left for them to act on.

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "engine/particles/ParticleSystem.h"

namespace curbside {

namespace ParticleTweenCases {

class Wait final : public TweenCase {
public:
    explicit Wait(engine::ParticleSystem* particleSystem);
    bool Validate() final { return CheckHandle().IsAlive(); }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override {}

private:
    engine::ParticleSystem* particleSystem;  // used only while the handle the pass checks answers
};

}  // namespace ParticleTweenCases

TweenCase::Ptr WaitForEnd(engine::ParticleSystem* particleSystem, float delay = 0, bool unscaledTime = false,
                          UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
