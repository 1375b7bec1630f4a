/*
 * Lays out a UTF-8 string as glyph quads and adds them to the UI draw list. The setters only mark
 * what has become stale; Populate runs Relayout when the text settings, the rectangle's size or
 * the font's pack generation differ from those of the last placement. Line breaking measures in
 * the font's baked pixels, and a factor k, font size over baked height, turns the results into
 * reference units. The preferred sizes have a cache of their own, keyed by width, so a layout
 * group can ask for them before any glyph is placed. Both paths share one scratch buffer and
 * decode the text into it afresh each time.
 */
#include "engine/ui/Text.h"

#include "engine/GameObject.h"
#include "engine/Statics.h"
#include "engine/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

namespace {
std::uint64_t layoutCount = 0;
constexpr float SIZE_TOLERANCE = 1e-3f;  // reference units; smaller changes keep the placed glyphs
constexpr float MAX_LINE_SPACING = 10.0f;
constexpr int MAX_FONT_SIZE = 2000;

// The indices point into scratch.codepoints, so a Line means nothing once another text has been
// decoded there.
struct Line {
    std::size_t begin, end;  // codepoints [begin, end), trailing spaces included
    float width;             // baked pixels, trailing spaces left out
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// What a character draws as: tabs as spaces, other control characters as nothing.
char32_t Printable(char32_t c) {
    if (c == U'\t') return U' ';
    return c < 0x20 || c == 0x7F ? 0 : c;
}

// The decoded text and its lines, shared by the layouts of every Text (main thread only).
struct Scratch {
    std::u32string codepoints;
    std::vector<Line> lines;
};
Scratch scratch;

// Kerning belongs to the later glyph of a pair, and a line's first glyph has none. Relayout moves
// its pen by the same sums, so measured and placed widths agree.
float Advance(Font& font, char32_t previous, char32_t c) {
    return font.GetGlyph(c).advance + (previous ? font.Kerning(previous, c) : 0.0f);
}

// The width of [begin, end) without its trailing spaces, baked pixels.
float Measure(Font& font, const std::u32string& text, std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(text[end - 1])) --end;
    float width = 0;
    char32_t previous = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = Printable(text[i]);
        // A skipped control character leaves previous alone, so its two neighbours are kerned as
        // if adjacent.
        if (!c) continue;
        width += Advance(font, previous, c);
        previous = c;
    }
    return width;
}

// Lines at most maxWidth wide (baked pixels): broken at '\n', and when wrapping at the last run
// of spaces that fits (a word longer than the line is broken between its characters).
void BreakLines(Font& font, const std::u32string& text, float maxWidth, std::vector<Line>& lines) {
    lines.clear();
    if (text.empty()) return;
    const std::size_t n = text.size();
    std::size_t start = 0;
    while (true) {
        // next = n + 1 means that no text is left. A final '\n' gives next = n instead, so one
        // more, empty line follows: "a\n" makes two lines.
        std::size_t lineEnd = n, next = n + 1, breakAt = std::string::npos, spaceRun = std::string::npos;
        float pen = 0;
        char32_t previous = 0;
        for (std::size_t i = start; i < n; ++i) {
            const char32_t c = text[i];
            // Tested before Printable, which would drop '\n' like other control characters. A '\r'
            // is dropped there, so "\r\n" breaks once.
            if (c == U'\n') {
                lineEnd = i, next = i + 1;
                break;
            }
            const char32_t shown = Printable(c);
            if (!shown) continue;
            const float advance = Advance(font, previous, shown);
            if (IsSpace(c)) {
                // spaceRun is where the latest run of spaces starts and breakAt is just past it.
                // In "ab  cd", if c does not fit, the line is [0, 2) and the next starts at 4, so
                // the spaces at the break belong to neither. Spaces themselves never force a
                // break, even past the edge.
                if (spaceRun == std::string::npos || (i > 0 && !IsSpace(text[i - 1]))) spaceRun = i;
                breakAt = i + 1;
            } else if (pen + advance > maxWidth && i > start) {
                if (breakAt != std::string::npos && breakAt > start) {
                    lineEnd = spaceRun, next = breakAt;
                } else {
                    // No space to break at. The i > start test above lets the line's first
                    // codepoint stay however narrow the line is, so the loop moves on even at
                    // width 0.
                    lineEnd = i, next = i;
                }
                break;
            }
            pen += advance;
            previous = shown;
        }
        lines.push_back({start, lineEnd, Measure(font, text, start, lineEnd)});
        if (next > n) break;
        start = next;
    }
}

// Only the gaps between lines count as steps: with a 40 unit line and a step of 48, three lines
// need 40 + 2 * 48 = 136.
float BlockHeight(const Font& font, std::size_t lines, float k, float lineStep) {
    if (lines == 0) return 0.0f;
    return (font.Ascent() - font.Descent()) * k + static_cast<float>(lines - 1) * lineStep;
}

// A setter changed what the text needs: the layout group it sits in places its children again.
void MarkGroupAbove(const Component& text) {
    const GameObject* object = text.gameObject();
    const Transform* parent = object ? object->transform()->parent() : nullptr;
    if (!parent) return;
    if (LayoutGroup* group = parent->gameObject()->GetComponentInParent<LayoutGroup>()) group->MarkDirty();
}

// Relies on TextAnchor listing its values row by row, three to a row: LowerCenter is 7, so column
// 7 % 3 = 1 gives 0.5 and row 7 / 3 = 2 gives 1.
float Horizontal(TextAnchor anchor) {  // 0 left, 0.5 centre, 1 right
    const int column = static_cast<int>(anchor) % 3;
    return 0.5f * static_cast<float>(column);
}

float Vertical(TextAnchor anchor) {  // 0 upper, 0.5 middle, 1 lower
    const int row = static_cast<int>(anchor) / 3;
    return 0.5f * static_cast<float>(row);
}
}  // namespace

ENGINE_REGISTER_STATICS(Text);

void Text::ResetStatics() {
    layoutCount = 0;
}

std::uint64_t Text::LayoutCount() {
    return layoutCount;
}

void Text::SetText(std::string value) {
    if (value == textValue) return;
    textValue = std::move(value);
    // Widths are never negative, so -1 matches none and forces the next preferredHeight to measure
    // again.
    dirty = true, preferredFor = -1;
    MarkGroupAbove(*this);
}

void Text::SetFontSize(int size) {
    // At least 1 also keeps k above zero, which the wrap width is divided by.
    size = std::clamp(size, 1, MAX_FONT_SIZE);
    if (size == fontSizeValue) return;
    fontSizeValue = size;
    dirty = true, preferredFor = -1;
    MarkGroupAbove(*this);
}

void Text::SetAlignment(TextAnchor anchor) {
    if (anchor == alignmentValue) return;
    alignmentValue = anchor;
    // Alignment moves the glyphs but not the space they need, so the preferred sizes and the group
    // above stay valid.
    dirty = true;
}

void Text::SetHorizontalOverflow(HorizontalOverflow value) {
    if (value == horizontalOverflowValue) return;
    horizontalOverflowValue = value;
    dirty = true, preferredFor = -1;
    MarkGroupAbove(*this);
}

void Text::SetVerticalOverflow(VerticalOverflow value) {
    if (value == verticalOverflowValue) return;
    verticalOverflowValue = value;
    dirty = true;
}

void Text::SetLineSpacing(float value) {
    // std::clamp would let NaN through, and NaN differs from itself, so the equality test below
    // would never hold.
    value = std::isfinite(value) ? std::clamp(value, 0.0f, MAX_LINE_SPACING) : 1.0f;
    if (value == lineSpacingValue) return;
    lineSpacingValue = value;
    dirty = true, preferredFor = -1;
    MarkGroupAbove(*this);
}

float Text::preferredHeight() {
    const RectTransform* rect = rectTransform();
    const float width = rect ? std::max(rect->size().x, 0.0f) : 0.0f;
    if (std::fabs(width - preferredFor) > SIZE_TOLERANCE) {
        Font& font = Font::Default();
        const float k = static_cast<float>(fontSizeValue) / Font::SDF_PIXEL_HEIGHT;
        const float lineStep = (font.Ascent() - font.Descent() + font.LineGap()) * k * lineSpacingValue;
        Font::DecodeUtf8(textValue, scratch.codepoints);
        const bool wrap = horizontalOverflowValue == HorizontalOverflow::Wrap;
        BreakLines(font, scratch.codepoints, wrap ? width / k : std::numeric_limits<float>::infinity(), scratch.lines);
        cachedPreferredHeight = BlockHeight(font, scratch.lines.size(), k, lineStep);
        // Broken again at '\n' alone for the longest unwrapped line. This overwrites
        // scratch.lines, so the height has to be taken first.
        BreakLines(font, scratch.codepoints, std::numeric_limits<float>::infinity(), scratch.lines);
        float widest = 0;
        for (const Line& line : scratch.lines) widest = std::max(widest, line.width);
        cachedPreferredWidth = widest * k;
        preferredFor = width;
    }
    return cachedPreferredHeight;
}

float Text::preferredWidth() {
    // Called for its side effect of refreshing both cached sizes.
    preferredHeight();
    return cachedPreferredWidth;
}

void Text::Relayout(glm::vec2 size) {
    ++layoutCount;
    Font& font = Font::Default();
    // A glyph added on the way may fill the atlas and re-pack it; the glyphs placed before it
    // then point at stale places, so such a layout is done once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read before any glyph is fetched. If the second attempt is overtaken by a re-pack too,
        // the stale value makes the next Populate lay out again.
        fontVersion = font.PackGeneration();
        placed.clear();
        const float k = static_cast<float>(fontSizeValue) / Font::SDF_PIXEL_HEIGHT;
        const float lineStep = (font.Ascent() - font.Descent() + font.LineGap()) * k * lineSpacingValue;
        Font::DecodeUtf8(textValue, scratch.codepoints);
        const bool wrap = horizontalOverflowValue == HorizontalOverflow::Wrap;
        BreakLines(font, scratch.codepoints, wrap ? size.x / k : std::numeric_limits<float>::infinity(), scratch.lines);
        std::vector<Line>& lines = scratch.lines;
        if (verticalOverflowValue == VerticalOverflow::Truncate) {
            // Drops whole lines from the bottom, possibly all: in a height of 100, lines of 40
            // with a step of 48 need 40, 88, 136, so two stay.
            std::size_t fit = lines.size();
            while (fit > 0 && BlockHeight(font, fit, k, lineStep) > size.y + SIZE_TOLERANCE) --fit;
            lines.resize(fit);
        }
        const float block = BlockHeight(font, lines.size(), k, lineStep);
        // A block taller than the rectangle makes the difference negative: 140 in 100, centred,
        // puts the top at 120 and sticks out 20 at either end.
        const float top = size.y - (size.y - block) * Vertical(alignmentValue);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const Line& line = lines[l];
            const float baseline = top - font.Ascent() * k - static_cast<float>(l) * lineStep;
            float pen = (size.x - line.width * k) * Horizontal(alignmentValue);
            char32_t previous = 0;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const char32_t c = Printable(scratch.codepoints[i]);
                if (!c) continue;
                if (previous) pen += font.Kerning(previous, c) * k;
                const Font::Glyph glyph = font.GetGlyph(c);
                // A glyph with no area gets no quad but still advances the pen.
                if (glyph.size.x > 0 && glyph.size.y > 0) {
                    const glm::vec2 min = glm::vec2(pen, baseline) + glyph.offset * k;
                    placed.push_back({min, min + glyph.size * k, glyph.uv});
                }
                pen += glyph.advance * k;
                previous = c;
            }
        }
        if (font.PackGeneration() == fontVersion) break;
    }
    placedFor = size;
    dirty = false;
}

void Text::Populate(UiDrawList& list, const UiRect& rect, float groupAlpha, float scale) {
    // Returning before the layout while the font is not loaded leaves dirty set, so the glyphs are
    // placed once it is. The negated test also rejects a NaN scale.
    if (textValue.empty() || !(scale > 0.0f) || !Font::Default().IsLoaded()) return;
    // Back to reference units, so a change of screen scale alone need not place the glyphs again.
    const glm::vec2 size = rect.size() / scale;
    if (dirty || fontVersion != Font::Default().PackGeneration() ||
        glm::any(glm::greaterThan(glm::abs(size - placedFor), glm::vec2(SIZE_TOLERANCE))))
        Relayout(size);
    const glm::vec4 color = DrawColor(groupAlpha);
    if (placed.empty() || !(color.a > 0.0f)) return;
    // Half a screen pixel of distance either side of the edge: crisp at any size.
    const float screenPixelsPerBaked = static_cast<float>(fontSizeValue) * scale / Font::SDF_PIXEL_HEIGHT;
    const float distancePerBaked = 0.5f / static_cast<float>(Font::SDF_PADDING);
    // Larger text gets a smaller softness: with a padding of 8, a baked pixel is 0.0625 of
    // distance, so at 2 screen pixels per baked one the result is 0.5 * 0.0625 / 2, about 0.016.
    const float softness = std::clamp(0.5f * distancePerBaked / screenPixelsPerBaked, 0.01f, 0.25f);
    const float width = outline ? std::clamp(outlineWidth, 0.0f, 0.4f) : 0.0f;
    const glm::vec4 params{UiVertex::MODE_TEXT, width, softness, 0.0f};
    // Multiplied by the text's alpha so that the outline fades along with it.
    const glm::vec4 edge{glm::vec3(outlineColor), outlineColor.a * color.a};
    for (const PlacedGlyph& g : placed)
        list.AddRect({rect.min + g.min * scale, rect.min + g.max * scale}, g.uv, color, params, edge);
}

}  // namespace engine::ui
