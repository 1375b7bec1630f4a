#include "core/particles/SimpleBounce.h"

#include "core/tween/Ease.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"

namespace curbside {

namespace {
float Curve(const engine::AnimationCurve& c, float t) {
    return c.length() > 0 ? c.Evaluate(t) : 1.0f;
}
}  // namespace

void SimpleBounce::Initialise(engine::Transform* transform) {
    target = transform;
    if (transform) baseScale = transform->localScale();
}

void SimpleBounce::Bounce(SimpleCallback onComplete) {
    KillActive(runningCase);
    if (!target.IsAlive()) return;
    engine::Weak<engine::Transform> t = target;
    const glm::vec3 base = baseScale;
    // The curves are copied: the record may be moved or gone before the bounce ends.
    auto apply = [t, base, x = bounceScaleX, y = bounceScaleY, z = bounceScaleZ](float p) {
        if (engine::Transform* tr = t.Get()) tr->SetLocalScale(base * glm::vec3(Curve(x, p), Curve(y, p), Curve(z, p)));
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
