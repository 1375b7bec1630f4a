#pragma once
// The game's seeded random source. Same seed, same sequence, on every machine: the draws are
// computed from the generator's raw output, not through the standard distributions (whose
// results differ between library versions).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // An int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static glm::vec2 insideUnitCircle();
    static glm::vec3 onUnitSphere();
    static glm::vec3 insideUnitSphere();

    static void ResetStatics();

private:
    static std::uint64_t Next64();
    static inline std::mt19937_64 engineState{0x5eed};
};

}  // namespace engine
