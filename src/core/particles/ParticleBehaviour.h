#pragma once
// Optional behaviour on a particle template (Particle::specialBehaviour) that hears when one of
// its bursts starts and when it is retired.

#include "engine/Behaviour.h"

namespace curbside {

class ParticleBehaviour : public engine::Behaviour {
public:
    virtual void OnParticleActivated() {}
    virtual void OnParticleDisabled() {}
};

}  // namespace curbside
