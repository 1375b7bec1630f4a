#pragma once
// Expanding rings: each is taken from the ring pool (one ring to begin with, growing), placed,
// shrunk to nothing, shown, and grown by a RingEffectCase.

#include "core/particles/RingEffectCase.h"
#include "core/pool/Pool.h"
#include "core/tween/Ease.h"
#include "engine/Behaviour.h"
#include "engine/Prefab.h"
#include "engine/particles/Gradient.h"

#include <glm/vec3.hpp>

#include <memory>

namespace curbside {

class RingEffectController final : public engine::Behaviour {
public:
    engine::Prefab ringEffectPrefab;  // authored; its root carries a RingEffectBehaviour
    engine::Gradient defaultGradient;

    void Initialise();
    static RingEffectController* Instance() { return instance; }
    Pool* ringEffectPool() const { return pool; }

    // Null when there is no controller or ring to spawn.
    static TweenHandle<RingEffectCase> SpawnEffect(const glm::vec3& position, float targetSize, float time,
                                                   Ease::Type easing);
    static TweenHandle<RingEffectCase> SpawnEffect(const glm::vec3& position, float targetSize, float time,
                                                   Ease::Type easing, const engine::Gradient& gradient);

    void OnDestroy() override;
    static void ResetStatics();

private:
    static inline RingEffectController* instance = nullptr;
    Pool* pool = nullptr;
};

}  // namespace curbside
