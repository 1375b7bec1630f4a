#pragma once
// What a particle system emits and how its particles move, grow and fade. Ranges are [min, max]
// pairs drawn uniformly per particle. Read from JSON with every value range-checked.
//
// JSON form (every field optional):
//   {"duration": 1, "looping": false, "playOnAwake": false, "maxParticles": 256, "worldSpace": true,
//    "startLifetime": [0.5, 1], "startSpeed": [1, 2], "startSize": [0.1, 0.2], "startColor": [r, g, b, a],
//    "direction": [0, 1, 0], "spreadAngle": 25, "shapeRadius": 0, "gravity": [0, -9.8, 0], "drag": 0,
//    "rateOverTime": 0, "bursts": [{"time": 0, "count": 10}],
//    "sizeOverLifetime": <AnimationCurve>, "colorOverLifetime": <Gradient>}

#include "engine/curve/AnimationCurve.h"
#include "engine/particles/Gradient.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

struct ParticleSystemSettings {
    static constexpr int MAX_PARTICLES_LIMIT = 4096;
    static constexpr std::size_t MAX_BURSTS = 32;

    float duration = 1;  // one cycle, in seconds
    bool looping = false;
    bool playOnAwake = false;  // plays when first enabled
    int maxParticles = 256;
    bool worldSpace = true;  // particles stay where they were emitted when the system moves
    glm::vec2 startLifetime{1.0f, 1.0f};
    glm::vec2 startSpeed{1.0f, 1.0f};
    glm::vec2 startSize{0.1f, 0.1f};
    glm::vec4 startColor{1.0f};
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // in the system's own space
    float spreadAngle = 25;                 // half angle of the emission cone, degrees; 180 is a sphere
    float shapeRadius = 0;                  // particles start inside this sphere
    glm::vec3 gravity{0.0f};                // acceleration, units per second squared
    float drag = 0;                         // share of the speed lost per second
    float rateOverTime = 0;                 // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    AnimationCurve sizeOverLifetime;  // multiplier over the particle's life 0..1; no keys: 1
    Gradient colorOverLifetime;       // multiplies the start colour; no keys: white

    static bool FromJson(const nlohmann::json& json, ParticleSystemSettings& out, std::string& error);
};

}  // namespace engine
