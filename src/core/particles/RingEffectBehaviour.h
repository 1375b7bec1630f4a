#pragma once
// The ring's renderer values: the two shader properties a ring effect animates. The renderer
// draws a ring object's mesh with these values; the ring's size itself comes from its
// transform's uniform scale, which the effect animates alongside.

#include "engine/Behaviour.h"

#include <glm/vec4.hpp>

namespace curbside {

class RingEffectBehaviour final : public engine::Behaviour {
public:
    static constexpr const char* SCALE_PROPERTY = "_Scale";
    static constexpr const char* COLOR_PROPERTY = "_Color";

    float scale = 0;
    glm::vec4 color{1.0f};
};

}  // namespace curbside
