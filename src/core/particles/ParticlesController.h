#pragma once
// Plays the authored effects by name or name hash and retires them on its own: every fifth
// frame each active burst whose system is no longer alive is returned to its pool. Effects are
// registered for the scene by Initialise (the authored list) or RegisterParticle.
//
//   static const int POOF = ParticlesController::GetHash("Poof");  // cache the hash once
//   ParticlesController::PlayParticle(POOF)->SetPosition(seat + glm::vec3(0, 1, 0));

#include "core/particles/Particle.h"
#include "core/particles/ParticleCase.h"
#include "core/tween/TweenCase.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace curbside {

class ParticlesController final : public engine::Behaviour {
public:
    static constexpr int RETIRE_CHECK_FRAMES = 5;

    std::vector<Particle> particles;  // authored

    // Registers the authored particles and starts the retiring routine.
    void Initialise();
    static ParticlesController* Instance() { return instance; }

    // The name's hash, or -1 (logged) when that name is already registered or the particle
    // cannot be initialised.
    static int RegisterParticle(const Particle& particle);
    static int RegisterParticle(const std::string& name, const engine::Prefab& prefab);

    // Null (logged) for an unknown effect or an exhausted pool. With delay > 0 the burst stays
    // stopped, and out of the active list, until the delay has passed.
    static std::shared_ptr<ParticleCase> PlayParticle(std::string_view name, float delay = 0);
    static std::shared_ptr<ParticleCase> PlayParticle(int hash, float delay = 0);
    static std::shared_ptr<ParticleCase> PlayParticle(const std::shared_ptr<Particle>& particle, float delay = 0);

    // A stable 32-bit FNV-1a hash of the name.
    static int GetHash(std::string_view name);
    // Kills the pending delayed bursts, then retires every active one, last first.
    static void Clear();

    static const std::vector<std::shared_ptr<ParticleCase>>& ActiveParticles() { return activeParticles; }
    static int ActiveParticlesCount() { return activeParticlesCount; }
    static const std::vector<TweenCase::Ptr>& DelayedParticles() { return delayedParticles; }
    static std::shared_ptr<Particle> GetParticle(int hash);

    void OnDestroy() override;
    static void ResetStatics();

private:
    engine::Routine RetireRoutine();
    static void RetireFinished();
    static void Activate(const std::shared_ptr<ParticleCase>& particleCase);

    static inline ParticlesController* instance = nullptr;
    static inline std::unordered_map<int, std::shared_ptr<Particle>> registerParticles;
    static inline std::vector<std::shared_ptr<ParticleCase>> activeParticles;
    static inline int activeParticlesCount = 0;
    static inline std::vector<TweenCase::Ptr> delayedParticles;
    // The bursts behind delayedParticles, in the same order, so that Clear can return them.
    static inline std::vector<std::shared_ptr<ParticleCase>> delayedCases;
};

}  // namespace curbside
