#pragma once
// Scales a root canvas with the screen: reference units become pixels by
//   factor = 2 ^ lerp(log2(width / ref.x), log2(height / ref.y), matchWidthOrHeight)
// so 0 matches the width, 1 the height. The game's reference is 1080 x 1920.

#include "engine/Behaviour.h"

#include <glm/vec2.hpp>

namespace engine::ui {

class CanvasScaler final : public Behaviour {
public:
    static constexpr glm::vec2 DEFAULT_REFERENCE{1080.0f, 1920.0f};

    glm::vec2 referenceResolution = DEFAULT_REFERENCE;
    float matchWidthOrHeight = 0.0f;

    // For the current engine::Screen size.
    float scaleFactor() const;
    static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match);
};

}  // namespace engine::ui
