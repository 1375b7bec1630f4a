/*
 * Shrinks an RGBA8 image step by step with a rounded box filter, each level computed from the one
 * before it rather than from the full image.
 */
#include "engine/render/MipChain.h"

#include <algorithm>

namespace engine::render {

MipChain::Level MipChain::Next(const std::uint8_t* rgba, int width, int height) {
    Level level;
    if (!rgba || width <= 0 || height <= 0 || (width == 1 && height == 1)) return level;
    // Halving rounds down, so an odd side above 1 leaves out its last row or column: width 5 gives
    // 2, read from columns 0 to 3.
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.rgba.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height) * 4);
    for (int y = 0; y < level.height; ++y) {
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < level.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int px, int py) {
                    return static_cast<unsigned>(rgba[(static_cast<std::size_t>(py) * width + px) * 4 + c]);
                };
                const unsigned sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                // Adding 2 rounds to nearest; four texels of 255 give 1022 / 4 = 255, so the
                // result fits a byte.
                level.rgba[(static_cast<std::size_t>(y) * level.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return level;
}

std::vector<MipChain::Level> MipChain::Below(const std::uint8_t* rgba, int width, int height) {
    std::vector<Level> levels;
    const std::uint8_t* source = rgba;
    int w = width, h = height;
    while (true) {
        Level next = Next(source, w, h);
        // Next returns an empty level for 1 x 1 as well as for bad input, which ends the loop: 8 x
        // 2 yields 4 x 1, 2 x 1, 1 x 1.
        if (next.rgba.empty()) break;
        levels.push_back(std::move(next));
        // Read from the stored level, because next has been moved from.
        const Level& last = levels.back();
        source = last.rgba.data();
        w = last.width;
        h = last.height;
    }
    return levels;
}

}  // namespace engine::render
