#pragma once
// A UTF-8 label: size in reference units, colour, one of nine alignments, wrapping at the
// rectangle's width (or not), line spacing, an optional outline. Glyph placement is worked out
// only when the text, the size, the wrapping or the rectangle's size change; a steady frame
// copies the cached quads with the current colour and position.

#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& text() const { return textValue; }
    void SetText(std::string value);
    int fontSize() const { return fontSizeValue; }
    void SetFontSize(int size);  // reference units, at least 1
    TextAnchor alignment() const { return alignmentValue; }
    void SetAlignment(TextAnchor anchor);
    HorizontalOverflow horizontalOverflow() const { return horizontalOverflowValue; }
    void SetHorizontalOverflow(HorizontalOverflow value);
    VerticalOverflow verticalOverflow() const { return verticalOverflowValue; }
    void SetVerticalOverflow(VerticalOverflow value);
    float lineSpacing() const { return lineSpacingValue; }
    void SetLineSpacing(float value);

    bool outline = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    float outlineWidth = 0.15f;  // of the glyph's height-ish distance range, 0..0.4

    // Reference units, for the current text and size: the height the lines need at the
    // rectangle's width (wrapped when wrapping), and the width of the longest line unwrapped.
    float preferredHeight();
    float preferredWidth();

    void Populate(UiDrawList& list, const UiRect& rect, float groupAlpha, float scale) override;

    // How many times the glyphs were placed since start (tests check steady frames do none).
    static std::uint64_t LayoutCount();
    static void ResetStatics();

private:
    struct PlacedGlyph {
        glm::vec2 min, max;  // reference units, relative to the rectangle's bottom-left
        glm::vec4 uv;
    };
    void Relayout(glm::vec2 size);

    std::string textValue;
    int fontSizeValue = 40;
    TextAnchor alignmentValue = TextAnchor::MiddleCenter;
    HorizontalOverflow horizontalOverflowValue = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflowValue = VerticalOverflow::Overflow;
    float lineSpacingValue = 1.0f;

    std::vector<PlacedGlyph> placed;
    glm::vec2 placedFor{-1.0f};
    bool dirty = true;
    std::uint32_t fontVersion = 0;
    float cachedPreferredHeight = 0, cachedPreferredWidth = 0;
    float preferredFor = -1;
};

}  // namespace engine::ui
