#pragma once
// What the UI hands the renderer each frame: one vertex and index stream and the commands that
// draw ranges of it. A command changes only with the texture (the shared atlases, or a raw
// image's own texture) or the clip rectangle, so a whole screen of images and text is one or a
// few draw calls. Vertices are in screen pixels (bottom-left origin, y up).
//
// params.x says how the fragment is coloured:
//   MODE_ATLAS   colour x the UI atlas (UiSprites) at uv; uv of the "White" sprite for flat fills
//   MODE_TEXT    colour x coverage of the font's distance field at uv; params.y is the outline
//                width in distance units (0 none), params.z the edge softness, outline colour in
//                outlineColor
//   MODE_TEXTURE colour x the command's own texture at uv

#include "engine/ui/UiGeometry.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine::ui {

struct UiVertex {
    static constexpr float MODE_ATLAS = 0.0f;
    static constexpr float MODE_TEXT = 1.0f;
    static constexpr float MODE_TEXTURE = 2.0f;

    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f};
    glm::vec4 params{0.0f};
};

struct UiDrawCommand {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t texture = 0;  // 0: the atlases; else a UiTextures id
    bool clipped = false;
    UiRect clip{};  // pixels, when clipped
};

class UiDrawList {
public:
    // Keeps the capacity: a steady frame allocates nothing.
    void Clear();
    // Starts a new command when texture or clip differ from the current one.
    void SetState(std::uint32_t texture, bool clipped, const UiRect& clip);
    // Four corners counter-clockwise from bottom-left, two triangles.
    void AddQuad(const UiVertex& bottomLeft, const UiVertex& bottomRight, const UiVertex& topRight,
                 const UiVertex& topLeft);
    // An axis-aligned quad with uv rectangle (u0, v0, u1, v1) at its bottom-left and top-right.
    void AddRect(const UiRect& rect, const glm::vec4& uv, const glm::vec4& color, const glm::vec4& params = {},
                 const glm::vec4& outlineColor = {});

    const std::vector<UiVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    const std::vector<UiDrawCommand>& Commands() const { return commands; }
    bool Empty() const { return indices.empty(); }

private:
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
};

}  // namespace engine::ui
