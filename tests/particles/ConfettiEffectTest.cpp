// The won level's confetti on the shipped effects: where it is thrown from, and how a palette of
// any length colours its emitters, on a pooled burst that was played before.
#include "ParticlesFixture.h"
#include "core/particles/ConfettiEffect.h"

#include <glm/geometric.hpp>

#include <set>
#include <tuple>
#include <vector>

using curbside::ConfettiEffect;
using particlestest::ParticlesFixture;

namespace {

std::tuple<float, float, float> Rgb(glm::vec4 c) {
    return {c.r, c.g, c.b};
}

}  // namespace

TEST_F(ParticlesFixture, ConfettiIsThrownFromTheGivenPlaceOnlyInThePalettesColours) {
    const std::vector<std::vector<glm::vec4>> palettes = {
        {{1, 0, 0, 1}},
        {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}},
        {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 1}},
    };
    const glm::vec3 place{4, 1, -3};
    for (const auto& palette : palettes) {
        SCOPED_TRACE(std::to_string(palette.size()) + " colours");
        // A pooled burst played before elsewhere and in other colours must not leak into this one.
        auto earlier = ConfettiEffect::Play({-20, 0, 0}, {{0.1f, 0.2f, 0.3f, 1}});
        ASSERT_NE(earlier, nullptr);
        earlier->ForceDisable(true);
        StepSeconds(0.2f);
        auto burst = ConfettiEffect::Play(place, palette);
        ASSERT_NE(burst, nullptr);
        std::set<std::tuple<float, float, float>> wanted, seen;
        for (const glm::vec4& colour : palette) wanted.insert(Rgb(colour));
        int pieces = 0;
        const auto emitters = ConfettiEffect::Emitters(*burst);
        ASSERT_GE(emitters.size(), palette.size()) << "an emitter for every colour";
        for (engine::ParticleSystem* emitter : emitters)
            for (const auto& piece : emitter->Particles()) {
                ++pieces;
                seen.insert(Rgb(piece.startColor));
                EXPECT_LE(glm::distance(piece.position, place), emitter->settings.shapeRadius + 1e-3f);
            }
        EXPECT_GT(pieces, 0);
        EXPECT_EQ(seen, wanted);
        burst->ForceDisable(true);
        StepSeconds(0.2f);
    }
}
