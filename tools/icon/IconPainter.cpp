/*
 * Draws a fixed picture in layers into a buffer of float colours and turns it into bytes. Paint
 * makes the painter, calls the shape methods from back to front and ends with Bytes. Each shape
 * method hands Cover a bounding box and an inside test, both in 256-unit coordinates; Cover does
 * the scaling, sampling and blending, and after construction it alone changes pixels. Every shape
 * goes over what is already there, so the order of the calls decides what hides what.
 */
#include "IconPainter.h"

#include <algorithm>
#include <cmath>

namespace icon {

namespace {
// 16 samples a pixel, so coverage moves in steps of 1/16.
constexpr int SAMPLES = 4;  // per side of a pixel
constexpr float UNITS = 256.0f;

// The tile the icon stands on.
constexpr float TILE_MIN = 8, TILE_MAX = 248, TILE_RADIUS = 52;
}  // namespace

// Every pixel starts fully clear, so what lies outside the tile stays transparent.
IconPainter::IconPainter(int s) : size(s), scale(static_cast<float>(s) / UNITS), pixels(s * s, {0, 0, 0, 0}) {}

IconPainter::Colour IconPainter::Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Clamps the point to the rectangle shrunk by the radius and measures the distance to it. For the
// tile, (8, 8) clamps to (60, 60), about 73.5 away and over 52, so the corner is outside. The
// radius must not exceed half of either side, or the clamp bounds cross.
bool IconPainter::InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float cx = std::clamp(x, x0 + radius, x1 - radius);
    const float cy = std::clamp(y, y0 + radius, y1 - radius);
    const float dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

template <typename Inside>
void IconPainter::Cover(float x0, float y0, float x1, float y1, Colour colour, Inside inside) {
    // Rounded outwards to whole pixels and cut to the picture; the inside test sorts out the
    // surplus.
    const int px0 = std::max(0, static_cast<int>(std::floor(x0 * scale)));
    const int py0 = std::max(0, static_cast<int>(std::floor(y0 * scale)));
    const int px1 = std::min(size - 1, static_cast<int>(std::ceil(x1 * scale)));
    const int py1 = std::min(size - 1, static_cast<int>(std::ceil(y1 * scale)));
    for (int py = py0; py <= py1; ++py) {
        for (int px = px0; px <= px1; ++px) {
            int hits = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel, turned back into units.
                    const float ux = (px + (sx + 0.5f) / SAMPLES) / scale;
                    const float uy = (py + (sy + 0.5f) / SAMPLES) / scale;
                    if (inside(ux, uy)) ++hits;
                }
            if (hits == 0) continue;
            // "Over" blending of straight colours.
            const float a = colour.a * static_cast<float>(hits) / (SAMPLES * SAMPLES);
            Colour& d = pixels[static_cast<std::size_t>(py) * size + px];
            // Half cover of an opaque colour over a clear pixel gives alpha 0.5 with the colour
            // unmixed; over an opaque pixel it gives alpha 1 and an even mix.
            const float outA = a + d.a * (1 - a);
            // A fully transparent colour on a clear pixel would divide by zero below.
            if (outA <= 0) continue;
            d.r = (colour.r * a + d.r * d.a * (1 - a)) / outA;
            d.g = (colour.g * a + d.g * d.a * (1 - a)) / outA;
            d.b = (colour.b * a + d.b * d.a * (1 - a)) / outA;
            // Set last, because the three lines above still need the old alpha.
            d.a = outA;
        }
    }
}

void IconPainter::RoundedRect(float x0, float y0, float x1, float y1, float radius, Colour colour) {
    Cover(x0, y0, x1, y1, colour, [=](float x, float y) { return InRoundedRect(x, y, x0, y0, x1, y1, radius); });
}

void IconPainter::Circle(float cx, float cy, float radius, Colour colour) {
    Cover(cx - radius, cy - radius, cx + radius, cy + radius, colour, [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    });
}

void IconPainter::RectInTile(float x0, float y0, float x1, float y1, Colour colour) {
    Cover(x0, y0, x1, y1, colour, [=](float x, float y) {
        // The rectangle is tested too, since Cover also samples the surplus pixels around its box.
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 &&
               InRoundedRect(x, y, TILE_MIN, TILE_MIN, TILE_MAX, TILE_MAX, TILE_RADIUS);
    });
}

std::vector<std::uint8_t> IconPainter::Bytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels.size() * 4);
    // Rounds to nearest: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const Colour& p : pixels) {
        bytes.push_back(byte(p.r));
        bytes.push_back(byte(p.g));
        bytes.push_back(byte(p.b));
        bytes.push_back(byte(p.a));
    }
    return bytes;
}

std::vector<std::uint8_t> IconPainter::Paint(int requested) {
    IconPainter p(std::max(requested, 16));
    // The palette of the game's screens.
    const Colour tile = Hex(0x2F6FE4), road = Hex(0x4A4E57), dash = Hex(0xF4F4F4), white = Hex(0xFFFFFF);
    const Colour bus = Hex(0xFFD93D), window = Hex(0xBFE6FF), dark = Hex(0x2B2D42), hub = Hex(0xC9BFA8);
    const Colour shadow = Hex(0x000000, 0.25f);
    const Colour riders[] = {Hex(0xF0342A), Hex(0x3DA83A), Hex(0xFFA8DA)};

    p.RoundedRect(TILE_MIN, TILE_MIN, TILE_MAX, TILE_MAX, TILE_RADIUS, tile);
    p.RectInTile(TILE_MIN, 176, TILE_MAX, 222, road);
    // Dashes 18 wide with gaps of 16, from x = 14 to 218: seven in all.
    for (float x = 14; x < TILE_MAX; x += 34) p.RectInTile(x, 197, x + 18, 201, dash);

    // The bus, outlined in white like everything that can move, on a soft shadow.
    p.RoundedRect(36, 186, 222, 198, 6, shadow);
    // Shows as a 6-unit rim around the yellow body drawn next.
    p.RoundedRect(32, 62, 224, 190, 26, white);
    p.RoundedRect(38, 68, 218, 184, 21, bus);
    p.RoundedRect(38, 150, 218, 160, 0, Hex(0xF0B82E));  // the skirt stripe
    // A passenger of another colour at each window but the driver's.
    for (int i = 0; i < 3; ++i) {
        // Windows start at 52, 94 and 136; the last ends at 168, clear of the windscreen at 180.
        const float x = 52 + i * 42.0f;
        p.RoundedRect(x, 82, x + 32, 130, 8, window);
        p.RoundedRect(x + 6, 112, x + 26, 130, 8, riders[i]);
        p.Circle(x + 16, 104, 9, riders[i]);
    }
    p.RoundedRect(180, 82, 206, 140, 8, window);  // the windscreen
    p.RoundedRect(198, 160, 214, 170, 4, white);  // the headlight
    // Drawn last, so the wheels cover the lower edge of the bus and reach down onto the road.
    for (float cx : {78.0f, 178.0f}) {
        p.Circle(cx, 186, 20, dark);
        p.Circle(cx, 186, 8, hub);
    }
    return p.Bytes();
}

}  // namespace icon
