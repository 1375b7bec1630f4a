#pragma once
// A particle emitter simulated in the update pass: bursts and a steady rate within a cycle that
// may loop, particles with a lifetime, start speed within a cone, gravity and drag, size and
// colour over their life. The renderer draws every particle of the systems listed by Active() as
// a camera-facing quad of the particle's size and colour at WorldPosition.
//
// Play, Stop, Clear and IsAlive act on the systems of child objects too unless told otherwise,
// so that an effect made of several emitters is driven as one.

#include "engine/Behaviour.h"
#include "engine/particles/ParticleSystemSettings.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class ParticleSystem : public Behaviour {
public:
    struct Particle {
        glm::vec3 position{0.0f};  // world space, or the system's space when not worldSpace
        glm::vec3 velocity{0.0f};
        glm::vec4 startColor{1.0f};
        glm::vec4 color{1.0f};
        float startSize = 0;
        float size = 0;
        float age = 0;
        float lifetime = 1;
    };

    ParticleSystemSettings settings;

    // Starts a cycle from its beginning (a playing system carries on).
    void Play(bool withChildren = true);
    // Stops emitting; the particles in flight live out their lives unless clear is set.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emitting, or any particle still alive.
    bool IsAlive(bool withChildren = true) const;
    bool isPlaying() const { return playing; }
    bool isEmitting() const { return emitting; }
    int particleCount() const { return static_cast<int>(particles.size()); }
    float time() const { return cycleTime; }
    // Emits at once, up to maxParticles.
    void Emit(int count);
    // Advances by deltaTime seconds; the update pass calls it with the frame's scaled time.
    void Simulate(float deltaTime);

    const std::vector<Particle>& Particles() const { return particles; }
    glm::vec3 WorldPosition(const Particle& particle) const;
    // The enabled systems on active objects, in the order they were enabled.
    static const std::vector<ParticleSystem*>& Active() { return active; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void ResetStatics();

private:
    template <typename Call>
    void ForEachInTree(bool withChildren, Call call);
    template <typename Call>
    bool AnyInTree(bool withChildren, Call call) const;
    void PlaySelf();
    void StepParticles(float dt);
    void StepEmission(float dt);
    void Spawn();
    float Draw(glm::vec2 range);
    glm::vec3 ConeDirection();

    std::vector<Particle> particles;
    std::vector<char> burstDone;
    float cycleTime = 0;
    float emissionCarry = 0;
    bool playing = false;
    bool emitting = false;
    bool playedOnAwake = false;
    std::minstd_rand random{NextSeed()};

    static std::uint32_t NextSeed();
    static inline std::vector<ParticleSystem*> active;
    static inline std::uint32_t seedCounter = 1;
};

}  // namespace engine
