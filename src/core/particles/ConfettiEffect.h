#pragma once
// The burst that celebrates a won level: the authored "Confetti" effect, each of its emitters
// throwing pieces of one colour of the palette it is given (the passengers' colours), in turn.
// The colours come with the call rather than with the effect, so that they follow the palette
// wherever it is authored.
//
//   ConfettiEffect::Play(dockCentre, passengerColours);

#include "core/particles/ParticleCase.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace curbside {

class ConfettiEffect {
public:
    static constexpr const char* PARTICLE_NAME = "Confetti";

    // Null (logged by the controller) when the effect is not registered; with an empty palette
    // the emitters keep the colours they have.
    static std::shared_ptr<ParticleCase> Play(const glm::vec3& position, const std::vector<glm::vec4>& colours);
    // The emitters of a burst: its root's first, then its children's, in order.
    static std::vector<engine::ParticleSystem*> Emitters(const ParticleCase& burst);
};

}  // namespace curbside
