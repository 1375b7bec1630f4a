/*
 * Turns the end of a particle effect into a tween's completion: WaitForEnd starts a Wait with the
 * largest float as its duration, and each Invoke polls the system until it is no longer alive.
 */
#include "core/tween/ParticleTweenCases.h"

#include "core/tween/TweenCaseFunction.h"
#include "core/tween/TweenHandle.h"

#include <limits>

namespace curbside {

namespace ParticleTweenCases {

Wait::Wait(engine::ParticleSystem* target) : particleSystem(target) {
    CheckTarget(target);
    // A null system is allowed here, so it must be tested before its object is read.
    if (target) parentObject = target->gameObject();
}

void Wait::Invoke(float) {
    if (!particleSystem->IsAlive()) Complete();
}

}  // namespace ParticleTweenCases

TweenCase::Ptr WaitForEnd(engine::ParticleSystem* particleSystem, float delay, bool unscaledTime,
                          UpdateMethod tweenType) {
    auto tween = MakeTween<ParticleTweenCases::Wait>(particleSystem);
    return StartTypedTween(std::move(tween), std::numeric_limits<float>::max(), delay, unscaledTime, tweenType);
}

}  // namespace curbside
