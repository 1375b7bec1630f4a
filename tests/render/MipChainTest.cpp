// The world atlas's mip levels, built on the CPU.

#include "engine/render/MipChain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using engine::render::MipChain;

namespace {

// Each value becomes one opaque RGBA texel, four bytes. Averaging keeps the alpha at 255, since
// (4*255+2)/4 is 255, so a computed level can be compared whole with another Grey().
std::vector<std::uint8_t> Grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> rgba;
    for (int v : values)
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), 255});
    return rgba;
}

TEST(MipChain, EachLevelHalvesTheSidesDownToOneAndAveragesItsTexels) {
    struct Case {
        int width, height;
        std::vector<int> texels;
        std::vector<std::pair<int, int>> sizes;  // of the levels below
        std::vector<int> lastLevel;
    };
    // In the 4 x 4 case the 2 x 2 level is 0, 100, 200, 50, and (350+2)/4 gives 88. Rounding
    // happens at each level: 0, 4, 8, 12 becomes 2, 10 and then 6.
    const Case cases[] = {
        {4, 4, {0, 0, 100, 100, 0, 0, 100, 100, 200, 200, 50, 50, 200, 200, 50, 50}, {{2, 2}, {1, 1}}, {88}},
        {2, 1, {10, 21}, {{1, 1}}, {16}},  // a side of 1 repeats its texel: (10+21+10+21+2)/4
        {1, 4, {0, 4, 8, 12}, {{1, 2}, {1, 1}}, {6}},
        {1, 1, {5}, {}, {}},  // nothing below 1 x 1
        {8, 2, std::vector<int>(16, 77), {{4, 1}, {2, 1}, {1, 1}}, {77}},
    };
    for (const Case& c : cases) {
        // Grey's temporary is gone after this statement, so the levels must hold their own pixels.
        const auto levels = MipChain::Below(Grey(c.texels).data(), c.width, c.height);
        // Stops here on a mismatch, as the loop indexes c.sizes by level.
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first);
            EXPECT_EQ(levels[i].height, c.sizes[i].second);
            EXPECT_EQ(levels[i].rgba.size(), static_cast<std::size_t>(levels[i].width * levels[i].height * 4));
        }
        // The 1 x 1 case has no levels, and back() needs one.
        if (!levels.empty()) EXPECT_EQ(levels.back().rgba, Grey(c.lastLevel)) << c.width << "x" << c.height;
    }
}

TEST(MipChain, AlphaIsAveragedLikeTheColours) {
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 0};
    const auto next = MipChain::Next(rgba.data(), 2, 2);
    // Red, blue and alpha are each 255 in two of the four texels: (510+2)/4 is 128.
    EXPECT_EQ(next.rgba, (std::vector<std::uint8_t>{128, 0, 128, 128}));
}

TEST(MipChain, NothingComesOfNoImage) {
    EXPECT_TRUE(MipChain::Below(nullptr, 4, 4).empty());
    const std::vector<std::uint8_t> one(16, 1);
    // The pixels are real here; the zero width alone must give no levels.
    EXPECT_TRUE(MipChain::Below(one.data(), 0, 4).empty());
}

}  // namespace
