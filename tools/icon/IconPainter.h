#pragma once
// Paints the game's icon: a yellow bus with three passengers at its windows, on the road across
// a blue rounded tile, in the game's palette. Shapes are covered with 4 x 4 samples per pixel,
// so the edges are smooth at any size.

#include <cstdint>
#include <vector>

namespace icon {

class IconPainter {
public:
    static constexpr int DEFAULT_SIZE = 256;

    // RGBA8, top row first, size x size pixels; a size below 16 is raised to 16.
    static std::vector<std::uint8_t> Paint(int size);

private:
    struct Colour {
        float r, g, b, a;
    };
    explicit IconPainter(int size);
    static Colour Hex(std::uint32_t rgb, float alpha = 1.0f);
    // Coordinates are given on a 256-unit square and scaled to the picture.
    void RoundedRect(float x0, float y0, float x1, float y1, float radius, Colour colour);
    void Circle(float cx, float cy, float radius, Colour colour);
    // Clipped to the tile, so the road stops at its rounded corners.
    void RectInTile(float x0, float y0, float x1, float y1, Colour colour);
    template <typename Inside>
    void Cover(float x0, float y0, float x1, float y1, Colour colour, Inside inside);
    static bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float radius);
    std::vector<std::uint8_t> Bytes() const;

    int size;
    float scale;
    std::vector<Colour> pixels;
};

}  // namespace icon
