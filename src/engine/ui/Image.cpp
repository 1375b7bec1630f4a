/*
 * Turns an image's world rectangle, tint and sprite into quads on the frame's draw list. The
 * setters keep the chosen sprite and a clamped fill amount; Populate reads both, falls back to the
 * white sprite when none was found, and picks a drawing path by type. The helpers share a Paint,
 * which carries the list, colour and shader parameters, so they deal only with geometry and uv.
 * Positions and uv are cut by the same fractions, so a partly filled image is cropped rather than
 * squeezed.
 */
#include "engine/ui/Image.h"

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// Holds a reference to the draw list, so it must not outlive the Populate call that builds it.
struct Paint {
    UiDrawList& list;
    glm::vec4 color;
    glm::vec4 params{UiVertex::MODE_ATLAS, 0, 0, 0};

    UiVertex Vertex(glm::vec2 position, glm::vec2 uv) const { return {position, uv, color, {}, params}; }
    void Rect(const UiRect& r, const glm::vec4& uv) const {
        // Callers rely on this to drop empty pieces: a sprite without a left border gives a first
        // column of zero width, and shrunken corners can leave no middle.
        if (r.width() <= 0 || r.height() <= 0) return;
        list.AddRect(r, uv, color, params);
    }
};

// Where a point of the rectangle falls in the sprite's uv rectangle.
glm::vec2 UvAt(glm::vec2 p, const UiRect& rect, const glm::vec4& uv) {
    // Radial does not pass through Rect's empty check, so a flat rectangle can get here; the floor
    // avoids dividing by zero.
    const glm::vec2 size = glm::max(rect.size(), glm::vec2(1e-6f));
    const glm::vec2 t = (p - rect.min) / size;
    return {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y};
}

// The largest rectangle of the sprite's shape inside rect, placed by the pivot.
UiRect FitAspect(const UiRect& rect, glm::vec2 spriteSize, glm::vec2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width() <= 0 || rect.height() <= 0) return rect;
    const float spriteAspect = spriteSize.x / spriteSize.y;
    glm::vec2 size = rect.size();
    // A 200 x 100 sprite has aspect 2; in a 300 x 300 rectangle the width stays 300 and the height
    // becomes 150. A pivot of 0.5 then leaves 75 below and 75 above.
    if (size.x / size.y > spriteAspect)
        size.x = size.y * spriteAspect;
    else
        size.y = size.x / spriteAspect;
    const glm::vec2 min = rect.min + (rect.size() - size) * pivot;
    return {min, min + size};
}

// Corners keep their size in reference units (atlas pixels over the multiplier), shrunk together
// when the rectangle is smaller than two corners.
void Sliced(const Paint& paint, const UiRect& rect, const UiSprite& sprite, float multiplier, float scale) {
    const float perUnit = multiplier > 0 && std::isfinite(multiplier) ? multiplier : 1.0f;
    // Border order is left, bottom, right, top.
    glm::vec4 b = sprite.border / perUnit * scale;
    // Each axis shrinks on its own: borders of 20 and 20 in a width of 30 give 0.75, so both
    // become 15 and meet without crossing.
    const float fitX = b.x + b.z > rect.width() && b.x + b.z > 0 ? rect.width() / (b.x + b.z) : 1.0f;
    const float fitY = b.y + b.w > rect.height() && b.y + b.w > 0 ? rect.height() / (b.y + b.w) : 1.0f;
    b *= glm::vec4(fitX, fitY, fitX, fitY);
    const std::array<float, 4> xs{rect.min.x, rect.min.x + b.x, rect.max.x - b.z, rect.max.x};
    const std::array<float, 4> ys{rect.min.y, rect.min.y + b.y, rect.max.y - b.w, rect.max.y};
    const glm::vec4 uv = sprite.uv;
    const glm::vec2 size = glm::max(sprite.size, glm::vec2(1.0f));
    const glm::vec2 du{(uv.z - uv.x) / size.x, (uv.w - uv.y) / size.y};
    // The uv cuts use the unshrunk border, so a squeezed corner still shows its whole picture.
    const std::array<float, 4> us{uv.x, uv.x + sprite.border.x * du.x, uv.z - sprite.border.z * du.x, uv.z};
    const std::array<float, 4> vs{uv.y, uv.y + sprite.border.y * du.y, uv.w - sprite.border.w * du.y, uv.w};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            paint.Rect({{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}}, {us[col], vs[row], us[col + 1], vs[row + 1]});
}

void Linear(const Paint& paint, const UiRect& rect, const glm::vec4& uv, int axis, bool fromMax, float amount) {
    UiRect part = rect;
    glm::vec4 partUv = uv;
    const float extent = rect.size()[axis] * amount;
    const float uvExtent = (axis == 0 ? uv.z - uv.x : uv.w - uv.y) * amount;
    // Filling a quarter from the far end of a rectangle spanning 100 to 300 keeps 250 to 300, with
    // the last quarter of the uv.
    if (fromMax) {
        part.min[axis] = rect.max[axis] - extent;
        (axis == 0 ? partUv.x : partUv.y) = (axis == 0 ? uv.z : uv.w) - uvExtent;
    } else {
        part.max[axis] = rect.min[axis] + extent;
        (axis == 0 ? partUv.z : partUv.w) = (axis == 0 ? uv.x : uv.y) + uvExtent;
    }
    paint.Rect(part, partUv);
}

// Angles run clockwise from straight up; the point where a ray from the centre leaves the rect.
glm::vec2 EdgePoint(glm::vec2 center, glm::vec2 half, float angle) {
    const glm::vec2 d{std::sin(angle), std::cos(angle)};
    // The huge value stands for a side the ray never meets; sine and cosine are never both near
    // zero, so the smaller distance is finite.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return center + d * std::min(tx, ty);
}

// A pie: a fan of triangles from the centre through the rectangle's corners that lie inside the
// swept angle, each drawn as a quad with its last corner repeated.
void Radial(const Paint& paint, const UiRect& rect, const glm::vec4& uv, int origin, bool clockwise, float amount) {
    const glm::vec2 center = rect.center(), half = rect.size() * 0.5f;
    const float originAngle = static_cast<float>(std::clamp(origin, 0, 3)) * TWO_PI * 0.25f;
    const float sweep = amount * TWO_PI;
    // An anticlockwise fill begins earlier and ends at the origin, so the code below handles one
    // direction only. A quarter from the top runs from -90 to 0 degrees.
    const float start = clockwise ? originAngle : originAngle - sweep;
    const float end = start + sweep;
    const float corner = std::atan2(half.x, half.y);
    // Room for the start, four corners and the end. Without the corner cuts, a triangle's straight
    // edge would slice off the rectangle's corner.
    std::array<float, 6> cuts{};
    int count = 0;
    cuts[count++] = start;
    std::array<float, 4> corners{corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                                 TWO_PI - corner};
    std::array<float, 4> inside{};
    int insideCount = 0;
    for (float c : corners) {
        // Brings the corner into the turn just after start. One lying exactly on start moves a
        // full turn on and is dropped, which avoids a triangle of no area. For a square filled
        // clockwise by half from the top, the cuts are 0, 45, 135 and 180 degrees.
        float a = c;
        while (a <= start) a += TWO_PI;
        while (a - TWO_PI > start) a -= TWO_PI;
        if (a >= end) continue;
        int at = insideCount++;  // insertion keeps them in sweep order
        for (; at > 0 && inside[static_cast<std::size_t>(at - 1)] > a; --at)
            inside[static_cast<std::size_t>(at)] = inside[static_cast<std::size_t>(at - 1)];
        inside[static_cast<std::size_t>(at)] = a;
    }
    for (int i = 0; i < insideCount; ++i) cuts[count++] = inside[i];
    cuts[count++] = end;
    const UiVertex c = paint.Vertex(center, UvAt(center, rect, uv));
    for (int i = 0; i + 1 < count; ++i) {
        const glm::vec2 a = EdgePoint(center, half, cuts[i]), b = EdgePoint(center, half, cuts[i + 1]);
        const UiVertex va = paint.Vertex(a, UvAt(a, rect, uv)), vb = paint.Vertex(b, UvAt(b, rect, uv));
        paint.list.AddQuad(c, vb, va, va);  // counter-clockwise: the sweep runs clockwise
    }
}

}  // namespace

void Image::SetSprite(std::string_view name) {
    spriteValue = UiSprites::Find(name);
    if (!spriteValue) Log::Warning("[UI]: There is no sprite named \"{0}\"; the image draws a flat fill.", name);
}

void Image::SetFillAmount(float amount) {
    // Clamping alone would let NaN through; infinities also become 0, not 1.
    fill = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::Populate(UiDrawList& list, const UiRect& rect, float groupAlpha, float scale) {
    const Paint paint{list, DrawColor(groupAlpha)};
    const UiSprite& shown = spriteValue ? *spriteValue : UiSprites::White();
    UiSprites::Want(shown);
    switch (type) {
        case Type::Simple: {
            const RectTransform* r = rectTransform();
            const glm::vec2 pivot = r ? r->pivot() : glm::vec2(0.5f);
            // Without a sprite there is no shape to preserve, so the fill covers the whole
            // rectangle.
            paint.Rect(preserveAspect && spriteValue ? FitAspect(rect, shown.size, pivot) : rect, shown.uv);
            return;
        }
        case Type::Sliced:
            if (shown.HasBorder())
                Sliced(paint, rect, shown, pixelsPerUnitMultiplier, scale);
            else
                paint.Rect(rect, shown.uv);
            return;
        case Type::Filled:
            if (fill <= 0.0f) return;
            if (fillMethod == FillMethod::Radial360) {
                if (fill >= 1.0f)
                    paint.Rect(rect, shown.uv);
                else
                    Radial(paint, rect, shown.uv, fillOrigin, fillClockwise, fill);
            } else {
                // For straight fills only origin 1 means right or top; any other value starts at
                // the left or bottom.
                Linear(paint, rect, shown.uv, fillMethod == FillMethod::Horizontal ? 0 : 1, fillOrigin == 1, fill);
            }
            return;
    }
}

}  // namespace engine::ui
