#pragma once
// One RGBA picture holding every flat thing the renderer draws: the built-in icons, drawn in
// code from distance functions ("QuestionMark", "RoundedSquare", "Dot", "Arrow", the soft
// "Shadow" and "ShadowSquare" and the seven colour-mark shapes), and below them the font's glyphs. Colours are white
// unless an icon needs two tones; the renderer tints by the sprite's colour.

#include "engine/render/GlyphAtlas.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

class SpriteAtlas {
public:
    static constexpr int WIDTH = 512;
    static constexpr int ICON_SIZE = 64;
    static constexpr int ICON_ROWS = 4;  // 8 icons a row
    static constexpr int ICONS_HEIGHT = ICON_SIZE * ICON_ROWS;
    static constexpr int HEIGHT = ICONS_HEIGHT + GlyphAtlas::HEIGHT;

    // The colour marks in their order: circle, triangle, square, diamond, star, cross, ring.
    static constexpr std::array<std::string_view, 7> COLOUR_MARKS = {
        "MarkCircle", "MarkTriangle", "MarkSquare", "MarkDiamond", "MarkStar", "MarkCross", "MarkRing"};

    // Draws the icons and copies the glyphs in (none when the font is not loaded).
    void Build(const GlyphAtlas& glyphs);

    const std::vector<std::uint8_t>& Pixels() const { return pixels; }  // row 0 is texture v = 0
    // Texture coordinates of an icon: (u0, v0) at its bottom-left, (u1, v1) at its top-right;
    // false for an unknown name.
    bool IconRect(std::string_view name, glm::vec4& rect) const;
    // The glyph's rectangle, bottom-left first as for icons.
    glm::vec4 GlyphRect(const GlyphAtlas::Glyph& glyph) const;

    // A soft shadow's shape: a square of [-1, 1]^2 with its corners rounded by `corner` (1 makes
    // it a disc), fully dark inside and fading to nothing over `fade` up to its edge. The atlas
    // paints "Shadow" and "ShadowSquare" so; the renderer draws them from the same numbers
    // without reading the atlas.
    struct ShadowShape {
        float corner = 1.0f;
        float fade = 0.5f;
    };
    // The shape of a shadow sprite; false for a name that is not one.
    static bool ShadowShapeOf(std::string_view name, ShadowShape& shape);
    // How dark the shadow is at a point of its square (1 full, 0 none).
    static float ShadowCoverage(const ShadowShape& shape, float x, float y);

private:
    // Coverage (0..1) and brightness (0..1) at a point of the icon square [-1, 1]^2, y up.
    using Painter = std::function<void(float x, float y, float pixel, float& coverage, float& brightness)>;
    void Paint(const std::string& name, const Painter& painter);
    void AddQuestionMark(const GlyphAtlas& glyphs);

    std::vector<std::uint8_t> pixels;
    std::map<std::string, glm::vec4, std::less<>> icons;
};

}  // namespace engine::render
