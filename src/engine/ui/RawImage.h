#pragma once
// A whole texture (UiTextures: pixels made in code, or a camera's render target) over the
// rectangle, uvRect choosing the part shown (x, y, width, height in 0..1). Without a texture it
// draws a flat fill.

#include "engine/ui/Graphic.h"

#include <glm/vec4.hpp>

#include <cstdint>

namespace engine::ui {

class RawImage final : public Graphic {
public:
    std::uint32_t texture = 0;  // a UiTextures id
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Populate(UiDrawList& list, const UiRect& rect, float groupAlpha, float scale) override;
};

}  // namespace engine::ui
