/*
 * Plays a scale bounce on one transform by running a 0 to 1 tween through three curves. Initialise
 * records the resting scale, and both Bounce and Clear rely on it.
 */
#include "core/particles/SimpleBounce.h"

#include "core/tween/Ease.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"

namespace curbside {

void SimpleBounce::Initialise(engine::Transform* transform) {
    target = transform;
    // Call this at rest: a scale taken in mid-bounce would become the new base.
    if (transform) baseScale = transform->localScale();
}

void SimpleBounce::Bounce(SimpleCallback onComplete) {
    KillActive(runningCase);
    if (!target.IsAlive()) return;
    engine::Weak<engine::Transform> t = target;
    const glm::vec3 base = baseScale;
    // The curves are copied: the record may be moved or gone before the bounce ends.
    auto apply = [t, base, x = bounceScaleX, y = bounceScaleY, z = bounceScaleZ](float p) {
        // Multiplies the recorded scale, not the current one, so repeated bounces do not add up:
        // base 2 with a curve value of 1.2 gives 2.4.
        if (engine::Transform* tr = t.Get())
            tr->SetLocalScale(base * glm::vec3(x.EvaluateOr(p, 1.0f), y.EvaluateOr(p, 1.0f), z.EvaluateOr(p, 1.0f)));
    };
    runningCase = Tween::DoFloat(0, 1, bounceDuration, apply);
    if (!runningCase) return;
    runningCase->SetEasing(static_cast<Ease::Type>(0));
    if (onComplete) runningCase->OnComplete(std::move(onComplete));
}

void SimpleBounce::Clear() {
    KillActive(runningCase);
    runningCase.reset();
    if (engine::Transform* t = target.Get()) t->SetLocalScale(baseScale);
}

}  // namespace curbside
