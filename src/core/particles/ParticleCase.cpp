#include "core/particles/ParticleCase.h"

#include "engine/Time.h"

namespace curbside {

ParticleCase::ParticleCase(std::shared_ptr<Particle> particle, engine::GameObject* o)
    : particleEntry(std::move(particle)), object(o) {
    if (!o) return;
    system = o->GetComponentInChildren<engine::ParticleSystem>(true);
    // Looked up only for flagged effects; for the others the handle stays empty and both
    // notifications are skipped.
    if (particleEntry && particleEntry->specialBehaviour)
        behaviour = o->GetComponentInChildren<ParticleBehaviour>(true);
}

ParticleCase& ParticleCase::SetPosition(const glm::vec3& position) {
    engine::GameObject* o = object.Get();
    if (!o) return *this;
    o->transform()->SetPosition(position);
    // A case is placed right after it is played, and its burst at time 0 has already come out
    // where the pooled object stood before; particles in world space stay where they are born,
    // so the burst is emitted again here.
    engine::ParticleSystem* s = system.Get();
    if (s && playedAt == engine::Time::time() && s->IsAlive(true)) {
        s->Stop(true, true);
        s->Play(true);
    }
    return *this;
}

ParticleCase& ParticleCase::SetScale(const glm::vec3& scale) {
    if (engine::GameObject* o = object.Get()) o->transform()->SetLocalScale(scale);
    return *this;
}

ParticleCase& ParticleCase::SetRotation(const glm::quat& rotation) {
    if (engine::GameObject* o = object.Get()) o->transform()->SetLocalRotation(rotation);
    return *this;
}

ParticleCase& ParticleCase::SetDuration(float seconds) {
    // Counted from this call, not from the start of the burst: at game time 12, a duration of 1.5
    // gives 13.5.
    disableTime = static_cast<float>(engine::Time::time()) + seconds;
    return *this;
}

ParticleCase& ParticleCase::SetTarget(engine::Transform* followTarget, const glm::vec3& localPosition) {
    engine::GameObject* o = object.Get();
    if (!o || !followTarget) return *this;
    o->transform()->SetParent(followTarget, false);
    o->transform()->SetLocalPosition(localPosition);
    followsTarget = true;
    return *this;
}

void ParticleCase::ForceDisable(bool stopBehavior) {
    forceDisable = true;
    if (stopBehavior)
        if (engine::ParticleSystem* s = system.Get()) s->Stop(true, true);
}

void ParticleCase::Play() {
    playedAt = engine::Time::time();
    if (engine::ParticleSystem* s = system.Get()) s->Play();
    if (ParticleBehaviour* b = behaviour.Get()) b->OnParticleActivated();
}

void ParticleCase::Stop() {
    if (engine::ParticleSystem* s = system.Get()) s->Stop(true, true);
}

void ParticleCase::OnDisable() {
    Stop();
    if (ParticleBehaviour* b = behaviour.Get()) b->OnParticleDisabled();
    engine::GameObject* o = object.Get();
    if (!o) return;
    // Back under the pool's container, or it would go down with the object it followed.
    if (followsTarget && particleEntry && particleEntry->particlePool)
        o->transform()->SetParent(particleEntry->particlePool->Container(), false);
    // Cleared so that a second OnDisable does not move the object again.
    followsTarget = false;
    o->SetActive(false);
}

}  // namespace curbside
