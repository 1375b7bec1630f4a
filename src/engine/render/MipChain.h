#pragma once
// Mip levels of an RGBA8 image built on the CPU: each level halves both sides (down to 1) and
// averages the 2 x 2 texels it covers (a side of 1 repeats its one texel). Uploading the levels
// one by one costs about a millisecond where the driver's own glGenerateMipmap costs a software
// rasteriser 50-65 ms at start-up.

#include <cstdint>
#include <vector>

namespace engine::render {

class MipChain {
public:
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    // The level below one of width x height; an empty level for an empty or wrong-sized input.
    static Level Next(const std::uint8_t* rgba, int width, int height);
    // Levels 1 .. 1x1 (level 0, the image itself, is not included).
    static std::vector<Level> Below(const std::uint8_t* rgba, int width, int height);
};

}  // namespace engine::render
