/*
 * Turns an authored effect into a playable one by tying it to the pool named after its template.
 */
#include "core/particles/Particle.h"

#include "core/pool/PoolManager.h"
#include "engine/Log.h"

namespace curbside {

bool Particle::Initialise() {
    // Later calls return at once, so PlayParticle can call this before every burst.
    if (isInitialised) return true;
    if (!particlePrefab) {
        engine::Log::Error("[Particle Controller]: Particle {0} has no template.", particleName);
        return false;
    }
    // Effects that share a template share its pool.
    const std::string& poolName = particlePrefab.name();
    particlePool = PoolManager::IsNameRegistered(poolName)
                       ? PoolManager::GetPoolByName(poolName)
                       : PoolManager::AddPool(PoolSettings(poolName, particlePrefab, 0, true));
    // Without a pool the flag stays false, so the next call tries again.
    isInitialised = particlePool != nullptr;
    return isInitialised;
}

}  // namespace curbside
