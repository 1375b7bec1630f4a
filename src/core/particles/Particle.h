#pragma once
// One authored effect: a name, the template its objects are cloned from and, once initialised,
// the pool they come from (named after the template, empty at first, growing on demand).

#include "core/pool/Pool.h"
#include "engine/Prefab.h"

#include <string>

namespace curbside {

struct Particle {
    std::string particleName;
    engine::Prefab particlePrefab;
    // The template carries a ParticleBehaviour that hears when each burst starts and ends.
    bool specialBehaviour = false;
    // Owned by the PoolManager; valid while the scene's registry lives.
    Pool* particlePool = nullptr;
    bool isInitialised = false;

    // Makes (or finds) the pool. False, and not initialised, without a template or a registry.
    bool Initialise();
};

}  // namespace curbside
