#pragma once
// The tween of one expanding ring: at eased progress t the ring's colour is the gradient at t
// and its uniform scale 0.1 + t * (targetSize - 0.1). The ring goes back to its pool at the end.

#include "core/particles/RingEffectBehaviour.h"
#include "core/tween/TweenCase.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/particles/Gradient.h"

namespace curbside {

class RingEffectCase final : public TweenCase {
public:
    static constexpr float START_SCALE = 0.1f;

    RingEffectCase(engine::GameObject* ring, RingEffectBehaviour* renderer, float targetSize,
                   engine::Gradient gradient);

    bool Validate() override { return ringObject.IsAlive(); }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

    engine::GameObject* ring() const { return ringObject.Get(); }
    float targetSize() const { return size; }
    const engine::Gradient& targetGradient() const { return gradient; }

private:
    void Apply(float t);

    engine::Weak<engine::GameObject> ringObject;
    engine::Weak<RingEffectBehaviour> renderer;
    float size;
    engine::Gradient gradient;
};

}  // namespace curbside
