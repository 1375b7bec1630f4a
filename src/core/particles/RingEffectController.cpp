/*
 * Spawns expanding rings from one pool and hands their growth to a tween. Initialise must run
 * first, since it sets the current controller and finds or makes the pool; until then both
 * SpawnEffect overloads return null. The tween hides the ring when it completes, so the controller
 * keeps no list of rings.
 */
#include "core/particles/RingEffectController.h"

#include "core/pool/PoolManager.h"
#include "core/tween/TweenCaseFunction.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace curbside {

ENGINE_REGISTER_STATICS(RingEffectController);

void RingEffectController::ResetStatics() {
    instance = nullptr;
}

void RingEffectController::Initialise() {
    // Set before the template check: without a template the controller is current but has no pool,
    // and spawning returns null.
    instance = this;
    if (!ringEffectPrefab) {
        engine::Log::Error("[Ring Effect Controller]: There is no ring template.");
        return;
    }
    const std::string& name = ringEffectPrefab.name();
    pool = PoolManager::IsNameRegistered(name) ? PoolManager::GetPoolByName(name)
                                               : PoolManager::AddPool(PoolSettings(name, ringEffectPrefab, 1, true));
}

void RingEffectController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

TweenHandle<RingEffectCase> RingEffectController::SpawnEffect(const glm::vec3& position, float targetSize, float time,
                                                              Ease::Type easing) {
    // Needed here as well, because the default gradient is read through the instance.
    if (!instance) return nullptr;
    return SpawnEffect(position, targetSize, time, easing, instance->defaultGradient);
}

TweenHandle<RingEffectCase> RingEffectController::SpawnEffect(const glm::vec3& position, float targetSize, float time,
                                                              Ease::Type easing, const engine::Gradient& gradient) {
    if (!instance || !instance->pool) return nullptr;
    engine::GameObject* ring = instance->pool->GetPooledObject(
        PooledObjectSettings(false).SetPosition(position).SetLocalScale(glm::vec3(0.0f)));
    if (!ring) return nullptr;
    // Shown only once placed and at zero scale, so a reused ring does not flash at its old size.
    ring->SetActive(true);
    auto ringCase = MakeTween<RingEffectCase>(ring, ring->GetComponent<RingEffectBehaviour>(), targetSize, gradient);
    StartTypedTween(ringCase, time, 0, false, UpdateMethod::Update);
    ringCase->SetEasing(easing);
    return ringCase;
}

}  // namespace curbside
