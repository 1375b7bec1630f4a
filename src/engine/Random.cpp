/*
 * Draws numbers and points from one shared 64-bit generator, so each draw shifts the results of
 * later ones. Several methods redraw until a value fits and so use up a varying number of draws.
 */
#include "engine/Random.h"


#include <cmath>

namespace engine {


void Random::ResetStatics() { engineState.seed(0x5eed); }

void Random::InitState(std::uint64_t seed) { engineState.seed(seed); }

std::uint64_t Random::Next64() { return engineState(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the difference of two ints can overflow an int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw exactly uniform.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // The limit is a multiple of span. For span 10 it is UINT64_MAX - 5, and the six values from
    // there up are drawn again.
    std::uint64_t r;
    do {
        r = Next64();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 gives [0, 1] with both ends reachable.
    return static_cast<float>(Next64() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // A vector this short is redrawn: dividing by a length near zero would give no usable
        // direction.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace engine
