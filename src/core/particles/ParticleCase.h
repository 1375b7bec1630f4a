#pragma once
// One playing burst: its object from the particle's pool and the system on it. The controller
// retires the case (stops it, returns the object to the pool) once the system is no longer alive;
// a duration or ForceDisable stops a looping system first. Setters return the case so that calls
// chain:
//   ParticlesController::PlayParticle(POOF)->SetPosition(p).SetDuration(1);

#include "core/particles/Particle.h"
#include "core/particles/ParticleBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/particles/ParticleSystem.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace curbside {

class ParticleCase {
public:
    static constexpr float NO_DISABLE_TIME = -1;

    ParticleCase(std::shared_ptr<Particle> particle, engine::GameObject* object);

    engine::ParticleSystem* particleSystem() const { return system.Get(); }
    engine::GameObject* gameObject() const { return object.Get(); }
    const std::shared_ptr<Particle>& particle() const { return particleEntry; }
    ParticleBehaviour* particleBehaviour() const { return behaviour.Get(); }

    float disableTime = NO_DISABLE_TIME;  // game time after which the system is stopped
    bool forceDisable = false;

    ParticleCase& SetPosition(const glm::vec3& position);
    ParticleCase& SetScale(const glm::vec3& scale);
    ParticleCase& SetRotation(const glm::quat& rotation);
    // Stops the system after this many seconds of game time, looping or not.
    ParticleCase& SetDuration(float seconds);
    // Rides along with a moving object at a local offset.
    ParticleCase& SetTarget(engine::Transform* followTarget, const glm::vec3& localPosition);
    // Asks the controller to stop the burst at its next check; stopBehavior also drops the
    // particles already in flight.
    void ForceDisable(bool stopBehavior = false);
    // Stops the system and returns the object to its pool.
    void OnDisable();

    void Play();  // the system and the template's behaviour
    void Stop();  // no particles and no emission

private:
    std::shared_ptr<Particle> particleEntry;
    engine::Weak<engine::GameObject> object;
    engine::Weak<engine::ParticleSystem> system;
    engine::Weak<ParticleBehaviour> behaviour;
    bool followsTarget = false;
    double playedAt = -1.0;  // the game time of the last Play
};

}  // namespace curbside
