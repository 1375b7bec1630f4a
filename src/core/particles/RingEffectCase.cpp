/*
 * Grows and colours one pooled ring as its tween advances, then hides it.
 */
#include "core/particles/RingEffectCase.h"

namespace curbside {

RingEffectCase::RingEffectCase(engine::GameObject* ring, RingEffectBehaviour* ringRenderer, float targetSize,
                               engine::Gradient targetGradient)
    : ringObject(ring), renderer(ringRenderer), size(targetSize), gradient(std::move(targetGradient)) {
    parentObject = ring;
}

void RingEffectCase::Apply(float t) {
    engine::GameObject* o = ringObject.Get();
    if (!o) return;
    // With size 2.1 the scale runs from 0.1 at t = 0 through 1.1 at t = 0.5 to 2.1 at t = 1.
    const float scale = START_SCALE + t * (size - START_SCALE);
    o->transform()->SetLocalScale(glm::vec3(scale));
    if (RingEffectBehaviour* r = renderer.Get()) {
        r->scale = scale;
        r->color = gradient.Evaluate(t);
    }
}

void RingEffectCase::Invoke(float) {
    Apply(Interpolate(state));
}

void RingEffectCase::DefaultComplete() {
    // Lands on the exact end values, also when the tween is completed early.
    Apply(1.0f);
    if (engine::GameObject* o = ringObject.Get()) o->SetActive(false);
}

}  // namespace curbside
