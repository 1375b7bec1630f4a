/*
 * Paints a set of small icons from signed distance functions into one RGBA pixel buffer, copies
 * the font's glyph bitmap in below them, and hands out texture rectangles for both. A shape
 * function gives the distance from a point to its outline, negative inside; Coverage turns that
 * into alpha, and Paint runs it over one cell and records the cell's rectangle by name. Build has
 * to run first, since it sizes the buffer that Paint writes to and clears the map whose size picks
 * the next cell.
 */
#include "engine/render/SpriteAtlas.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {
using glm::vec2;
constexpr float PI = 3.14159265f;

// The first term is the distance from outside, zero within the box; the second is the negative
// distance to the nearest side from inside, zero without.
float Box(vec2 p, vec2 half) {
    vec2 d = glm::abs(p) - half;
    return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
// Shrinks the box by r, then grows it by r on all sides, which rounds the corners and keeps the
// outer size. r must not exceed the smaller half side.
float RoundBox(vec2 p, vec2 half, float r) {
    return Box(p, half - vec2(r)) - r;
}
// Projects p onto the line and clamps to the ends. a and b must differ, or the division is by
// zero.
float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}
// Distance to a convex polygon given counter-clockwise (negative inside).
float Convex(vec2 p, const std::vector<vec2>& v) {
    float outside = -1e9f, edge = 1e9f;
    for (std::size_t i = 0; i < v.size(); ++i) {
        vec2 a = v[i], b = v[(i + 1) % v.size()];
        // Points outward only for counter-clockwise corners: an edge running along +x gives (0,
        // -1). Clockwise input would swap inside and outside.
        vec2 n = glm::normalize(vec2(b.y - a.y, a.x - b.x));
        outside = std::max(outside, glm::dot(p - a, n));
        edge = std::min(edge, Segment(p, a, b));
    }
    // Outside, the largest plane distance is too small near a corner, so the nearest edge is used;
    // inside, that plane distance is exact.
    return outside > 0.0f ? edge : outside;
}
float Star(vec2 p, float outer, float inner) {
    // A five-pointed star as the union of its five kite-shaped points around the centre.
    float d = 1e9f;
    for (int i = 0; i < 5; ++i) {
        float a = PI / 2 + 2 * PI * static_cast<float>(i) / 5, l = a - PI / 5, r = a + PI / 5;
        // Centre, right inner corner, tip, left inner corner: counter-clockwise, as Convex needs.
        // For i = 0 they lie at 54, 90 and 126 degrees.
        std::vector<vec2> kite = {vec2(0.0f), vec2(std::cos(l), std::sin(l)) * inner,
                                  vec2(std::cos(a), std::sin(a)) * outer, vec2(std::cos(r), std::sin(r)) * inner};
        d = std::min(d, Convex(p, kite));
    }
    return d;
}
// A ramp one pixel wide centred on the outline: half a pixel inside gives 1, on the outline 0.5,
// half a pixel outside 0.
float Coverage(float distance, float pixel) {
    return glm::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

using Shape = float (*)(vec2);
void Solid(float x, float y, float pixel, float& coverage, float& brightness, Shape shape) {
    coverage = Coverage(shape(vec2(x, y)), pixel);
    brightness = 1.0f;
}
}  // namespace

void SpriteAtlas::Paint(const std::string& name, const Painter& painter) {
    // The number of names so far is the cell number, so each name must be new within a Build. With
    // 8 cells a row, index 9 lands at (64, 64).
    const int index = static_cast<int>(icons.size());
    const int perRow = WIDTH / ICON_SIZE;
    const int cx = (index % perRow) * ICON_SIZE, cy = (index / perRow) * ICON_SIZE;
    // Past the 32nd icon nothing is painted or recorded, so the glyph rows below stay untouched
    // and IconRect returns false for the name.
    if (cy >= ICONS_HEIGHT) return;
    const int PAD = 3;  // keeps neighbours from bleeding into each other when filtered
    const float inner = static_cast<float>(ICON_SIZE - 2 * PAD);
    // The width of one texel in icon units: 2 / 58, about 0.034.
    const float pixel = 2.0f / inner;
    for (int py = 0; py < ICON_SIZE; ++py)
        for (int px = 0; px < ICON_SIZE; ++px) {
            // Sampled at texel centres. Padding texels fall outside [-1, 1] (px = 0 gives about
            // -1.09), so painters must accept such points.
            float x = (static_cast<float>(px - PAD) + 0.5f) * pixel - 1.0f;
            float y = (static_cast<float>(py - PAD) + 0.5f) * pixel - 1.0f;
            float coverage = 0, brightness = 1;
            painter(x, y, pixel, coverage, brightness);
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(cy + py) * WIDTH + cx + px) * 4];
            auto level = static_cast<std::uint8_t>(std::lround(glm::clamp(brightness, 0.0f, 1.0f) * 255.0f));
            out[0] = out[1] = out[2] = level;
            out[3] = static_cast<std::uint8_t>(std::lround(glm::clamp(coverage, 0.0f, 1.0f) * 255.0f));
        }
    // The rectangle leaves the padding out: the first cell spans texels 3 to 61 of 64.
    const float u0 = static_cast<float>(cx + PAD) / WIDTH, u1 = static_cast<float>(cx + ICON_SIZE - PAD) / WIDTH;
    const float v0 = static_cast<float>(cy + PAD) / HEIGHT, v1 = static_cast<float>(cy + ICON_SIZE - PAD) / HEIGHT;
    icons[name] = glm::vec4(u0, v0, u1, v1);
}

void SpriteAtlas::AddQuestionMark(const GlyphAtlas& glyphs) {
    // A dark disc with a white "?" on it, readable over any ground.
    const int size = ICON_SIZE;
    std::vector<std::uint8_t> mark = glyphs.Rasterise('?', 44.0f, size);
    Paint("QuestionMark", [&](float x, float y, float pixel, float& coverage, float& brightness) {
        coverage = Coverage(glm::length(vec2(x, y)) - 0.98f, pixel);
        // Clamped because the padding's points lie beyond the glyph bitmap.
        int gx = std::clamp(static_cast<int>((x + 1.0f) * 0.5f * size), 0, size - 1);
        int gy = std::clamp(static_cast<int>((1.0f - y) * 0.5f * size), 0, size - 1);  // the glyph is y down
        float glyph = static_cast<float>(mark[static_cast<std::size_t>(gy) * size + gx]) / 255.0f;
        // 0.17 is the disc's grey where the glyph is empty; full glyph coverage brings it to 1.
        brightness = 0.17f + 0.83f * glyph;
    });
}

void SpriteAtlas::Build(const GlyphAtlas& glyphs) {
    pixels.assign(static_cast<std::size_t>(WIDTH) * HEIGHT * 4, 0);
    icons.clear();
    auto solid = [this](const std::string& name, Shape shape) {
        Paint(name, [shape](float x, float y, float pixel, float& c, float& b) { Solid(x, y, pixel, c, b, shape); });
    };
    solid("MarkCircle", [](vec2 p) { return glm::length(p) - 0.72f; });
    solid("MarkTriangle", [](vec2 p) {
        return Convex(p - vec2(0.0f, -0.1f), {{-0.85f, -0.6f}, {0.85f, -0.6f}, {0.0f, 0.9f}});
    });
    solid("MarkSquare", [](vec2 p) { return Box(p, vec2(0.62f)); });
    // |x| + |y| grows by the square root of 2 per unit across an edge; the factor scales it back
    // to a true distance, so the edge blurs over one pixel like the others.
    solid("MarkDiamond", [](vec2 p) { return (std::fabs(p.x) + std::fabs(p.y) - 0.9f) * 0.7071f; });
    solid("MarkStar", [](vec2 p) { return Star(p - vec2(0.0f, -0.06f), 0.95f, 0.42f); });
    solid("MarkCross", [](vec2 p) { return std::min(Box(p, vec2(0.8f, 0.24f)), Box(p, vec2(0.24f, 0.8f))); });
    // A band 0.2 to either side of radius 0.6, so from 0.4 to 0.8.
    solid("MarkRing", [](vec2 p) { return std::fabs(glm::length(p) - 0.6f) - 0.2f; });
    solid("RoundedSquare", [](vec2 p) { return RoundBox(p, vec2(0.97f), 0.3f); });
    solid("Dot", [](vec2 p) { return glm::length(p) - 0.9f; });
    solid("Arrow", [](vec2 p) {  // pointing along +x
        return std::min(Convex(p, {{0.05f, -0.75f}, {0.9f, 0.0f}, {0.05f, 0.75f}}),
                        Box(p - vec2(-0.4f, 0.0f), vec2(0.46f, 0.24f)));
    });
    // Soft shadows: full inside, fading out to nothing at the square's edge, so that a sprite
    // tinted black at a quarter's opacity darkens the ground by a quarter under its middle.
    for (const char* name : {"Shadow", "ShadowSquare"}) {
        ShadowShape shape;
        ShadowShapeOf(name, shape);
        // The pixel size goes unused: the fade is far wider than a texel and needs no edge
        // smoothing.
        Paint(name, [shape](float x, float y, float, float& c, float& b) {
            c = ShadowCoverage(shape, x, y);
            b = 1.0f;
        });
    }
    AddQuestionMark(glyphs);
    // Without a font the glyph rows keep the zeros from the assign above, fully transparent.
    if (!glyphs.IsLoaded()) return;
    const std::vector<std::uint8_t>& g = glyphs.Bitmap();
    for (int y = 0; y < GlyphAtlas::HEIGHT; ++y)
        for (int x = 0; x < GlyphAtlas::WIDTH && x < WIDTH; ++x) {
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(ICONS_HEIGHT + y) * WIDTH + x) * 4];
            out[0] = out[1] = out[2] = 255;
            // The glyph bitmap's single channel becomes alpha over white, so tinting colours the
            // text.
            out[3] = g[static_cast<std::size_t>(y) * GlyphAtlas::WIDTH + x];
        }
}

// rect is left as it was when the name is unknown.
bool SpriteAtlas::IconRect(std::string_view name, glm::vec4& rect) const {
    auto found = icons.find(name);
    if (found == icons.end()) return false;
    rect = found->second;
    return true;
}

bool SpriteAtlas::ShadowShapeOf(std::string_view name, ShadowShape& shape) {
    if (name == "Shadow") {
        shape = {1.0f, 0.5f};
        return true;
    }
    if (name == "ShadowSquare") {
        shape = {0.35f, 0.3f};
        return true;
    }
    return false;
}

float SpriteAtlas::ShadowCoverage(const ShadowShape& shape, float x, float y) {
    // For "Shadow", x = 0.75 on the axis is 0.25 inside the edge, halfway through the fade of 0.5,
    // and gives 0.5. fade must be above zero, as smoothstep divides by it.
    return 1.0f - glm::smoothstep(-shape.fade, 0.0f, RoundBox(vec2(x, y), vec2(1.0f), shape.corner));
}

glm::vec4 SpriteAtlas::GlyphRect(const GlyphAtlas::Glyph& glyph) const {
    // The glyph bitmap is y down and sits below the icons: its bottom edge is the larger row.
    const float w = WIDTH, h = HEIGHT;
    // Giving the larger row as v0 turns the glyph upright, so v runs downwards here while an
    // icon's v runs upwards.
    return {static_cast<float>(glyph.box.x) / w, static_cast<float>(ICONS_HEIGHT + glyph.box.w) / h,
            static_cast<float>(glyph.box.z) / w, static_cast<float>(ICONS_HEIGHT + glyph.box.y) / h};
}

}  // namespace engine::render
