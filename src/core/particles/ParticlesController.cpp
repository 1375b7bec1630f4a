/*
 * Keeps the scene's effects in a table keyed by name hash and moves each burst through static
 * lists. PlayParticle takes an object from the effect's pool and wraps it in a case, which goes
 * straight to the active list or waits in the two delayed lists until its tween fires. A routine
 * started by Initialise then checks the active list and retires what has finished. The lists are
 * shared by all callers, so Initialise has to run before bursts can be retired.
 */
#include "core/particles/ParticlesController.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(ParticlesController);

void ParticlesController::ResetStatics() {
    instance = nullptr;
    registerParticles.clear();
    activeParticles.clear();
    activeParticlesCount = 0;
    delayedParticles.clear();
    delayedCases.clear();
}

int ParticlesController::GetHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Bytes are read as unsigned: a signed char above 127 would be sign-extended and change the
    // hash of non-ASCII names.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Values from 2147483648 up come out negative, as 2166136261 becomes -2128831035, so a
    // negative hash can be valid.
    return static_cast<int>(h);
}

void ParticlesController::Initialise() {
    instance = this;
    // A particle that fails to register is logged or skipped, and the rest of the list still goes
    // in.
    for (const Particle& p : particles) RegisterParticle(p);
    StartRoutine(RetireRoutine());
}

void ParticlesController::OnDestroy() {
    // A controller that is no longer the current one must not wipe the lists of its successor.
    if (instance != this) return;
    // The pools went with the scene; so do the registrations and the bursts.
    ResetStatics();
}

int ParticlesController::RegisterParticle(const Particle& particle) {
    const int hash = GetHash(particle.particleName);
    // Only hashes are compared, so two different names with the same hash also count as a
    // duplicate.
    if (registerParticles.contains(hash)) {
        engine::Log::Error("[Particle Controller]: Particle with name {0} already register!", particle.particleName);
        return -1;
    }
    // The table holds its own copy; cases share it, so an entry outlives the table while a burst
    // still uses it.
    auto entry = std::make_shared<Particle>(particle);
    if (!entry->Initialise()) return -1;
    registerParticles.emplace(hash, std::move(entry));
    return hash;
}

int ParticlesController::RegisterParticle(const std::string& name, const engine::Prefab& prefab) {
    Particle particle;
    particle.particleName = name;
    particle.particlePrefab = prefab;
    return RegisterParticle(particle);
}

std::shared_ptr<Particle> ParticlesController::GetParticle(int hash) {
    auto it = registerParticles.find(hash);
    return it == registerParticles.end() ? nullptr : it->second;
}

std::shared_ptr<ParticleCase> ParticlesController::PlayParticle(std::string_view name, float delay) {
    auto particle = GetParticle(GetHash(name));
    if (!particle) {
        engine::Log::Error("[Particles System]: Particle with type {0} is missing!", name);
        return nullptr;
    }
    return PlayParticle(particle, delay);
}

std::shared_ptr<ParticleCase> ParticlesController::PlayParticle(int hash, float delay) {
    auto particle = GetParticle(hash);
    if (!particle) {
        engine::Log::Error("[Particles System]: Particle with hash {0} is missing!", hash);
        return nullptr;
    }
    return PlayParticle(particle, delay);
}

void ParticlesController::Activate(const std::shared_ptr<ParticleCase>& particleCase) {
    particleCase->Play();
    activeParticles.push_back(particleCase);
    activeParticlesCount = static_cast<int>(activeParticles.size());
}

std::shared_ptr<ParticleCase> ParticlesController::PlayParticle(const std::shared_ptr<Particle>& particle,
                                                                float delay) {
    // Returns at once for a registered effect; one passed in directly gets its pool here on first
    // use.
    if (!particle || !particle->Initialise()) return nullptr;
    engine::GameObject* object = particle->particlePool->GetPooledObject(true);
    if (!object) return nullptr;
    auto particleCase = std::make_shared<ParticleCase>(particle, object);
    // Written as a negation so that zero, negative and NaN delays all start the burst now.
    if (!(delay > 0)) {
        Activate(particleCase);
        return particleCase;
    }
    particleCase->Stop();
    auto call = Tween::DelayedCall(delay, [particleCase] {
        auto at = std::find(delayedCases.begin(), delayedCases.end(), particleCase);
        if (at != delayedCases.end()) {
            // The tween is erased first because its index comes from the iterator: a case at
            // position 2 removes tween 2. Erasing the case first would invalidate that iterator.
            delayedParticles.erase(delayedParticles.begin() + (at - delayedCases.begin()));
            delayedCases.erase(at);
        }
        Activate(particleCase);
    });
    delayedParticles.push_back(std::move(call));
    delayedCases.push_back(particleCase);
    return particleCase;
}

void ParticlesController::RetireFinished() {
    const float now = static_cast<float>(engine::Time::time());
    // Walks backwards so that erasing is harmless to the loop: removing item 3 of 5 shifts only
    // item 4, which has already been checked.
    for (int i = static_cast<int>(activeParticles.size()) - 1; i >= 0; --i) {
        ParticleCase& c = *activeParticles[i];
        engine::ParticleSystem* system = c.particleSystem();
        const bool expired = c.disableTime != ParticleCase::NO_DISABLE_TIME && c.disableTime < now;
        // Stopping does not retire the case by itself. While the system still reports being alive,
        // the case stays listed and is looked at again at the next check.
        if (system && (c.forceDisable || expired)) system->Stop();
        // An object that was destroyed or hidden from outside ends its burst even if the system is
        // still alive.
        const bool gone = !c.gameObject() || !c.gameObject()->activeInHierarchy();
        if (system && system->IsAlive() && !gone) continue;
        c.OnDisable();
        activeParticles.erase(activeParticles.begin() + i);
    }
    activeParticlesCount = static_cast<int>(activeParticles.size());
}

engine::Routine ParticlesController::RetireRoutine() {
    for (;;) {
        for (int i = 0; i < RETIRE_CHECK_FRAMES; ++i) co_await engine::WaitForNextFrame{};
        RetireFinished();
    }
}

void ParticlesController::Clear() {
    // Killed before anything is returned, so that no delayed call can activate a burst whose
    // object is already back in its pool.
    for (const auto& call : delayedParticles) KillActive(call);
    auto pending = std::move(delayedCases);
    delayedParticles.clear();
    delayedCases.clear();
    // The objects of killed delayed bursts were taken from their pools: give them back too.
    for (const auto& c : pending) c->OnDisable();
    while (!activeParticles.empty()) {
        activeParticles.back()->OnDisable();
        activeParticles.pop_back();
    }
    activeParticlesCount = 0;
}

}  // namespace curbside
