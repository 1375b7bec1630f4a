#pragma once
// Fits its UI rectangle to the screen's safe area (clear of notches and rounded corners), as
// the screen was when it was created.

#include "engine/Behaviour.h"

#include <glm/vec4.hpp>

namespace engine::ui {
class RectTransform;
}

namespace curbside {

class SafeArea : public engine::Behaviour {
public:
    engine::ui::RectTransform* rectTransform = nullptr;
    glm::vec4 safeArea{0.0f};  // x, y, width, height in pixels

    void Awake() override;
};

}  // namespace curbside
