/*
 * Checks the board cell coordinate as a plain value: its hash, its text, its arithmetic and the
 * neighbours found through direction offsets. Most expected results are literals, so a change of
 * formula, text form or direction order fails here. The hash and direction tests also fix
 * conventions that a caller may depend on, such as row numbers falling towards Forward.
 */
#include "board/ElementPosition.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <unordered_set>

namespace curbside {
namespace {

struct HashCase {
    int x, y;
    std::int32_t expected;
};

class ElementPositionHash : public ::testing::TestWithParam<HashCase> {};

// With s = x + y the hash is s * (s + 1) / 2 + y, so (2, 3) gives 5 * 6 / 2 + 3 = 18. Off the
// board values may collide: (-1, 0) gives 0, as (0, 0) does.
TEST_P(ElementPositionHash, IsTheCantorPairing) {
    const HashCase& c = GetParam();
    EXPECT_EQ(ElementPosition(c.x, c.y).GetHashCode(), c.expected);
}

// For (65536, 65536) s is 131072; s * (s + 1) wraps to 131072, and half of that plus y is 131072
// again.
INSTANTIATE_TEST_SUITE_P(Cells, ElementPositionHash,
                         ::testing::Values(HashCase{0, 0, 0}, HashCase{1, 0, 1}, HashCase{0, 1, 2}, HashCase{2, 3, 18},
                                           HashCase{-1, 0, 0}, HashCase{3, 4, 32}, HashCase{0, -1, -1},
                                           // Far off the board the sums wrap in 32 bits.
                                           HashCase{INT_MAX, 0, -1073741824}, HashCase{INT_MIN, -1, -1073741825},
                                           HashCase{65536, 65536, 131072}));

// insert() reports false in second for a repeated hash, so one collision among the 1024 cells
// fails the test.
TEST(ElementPositionHashSpread, DistinctOnABoard) {
    std::unordered_set<std::int32_t> seen;
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y) EXPECT_TRUE(seen.insert(ElementPosition(x, y).GetHashCode()).second);
}

TEST(ElementPositionText, PrintsXColonY) {
    const std::pair<ElementPosition, const char*> cases[] = {
        {{3, 4}, "(3:4)"}, {{-1, 0}, "(-1:0)"}, {{0, -1}, "(0:-1)"}, {{-1, -1}, "(-1:-1)"}, {{12, 7}, "(12:7)"}};
    for (const auto& [position, text] : cases) EXPECT_EQ(position.ToString(), text);
}

TEST(ElementPositionNeighbors, ForwardRightBackLeftUnfiltered) {
    auto n = ElementPosition(0, 0).GetNeighbors();
    EXPECT_EQ(n[0], ElementPosition(0, -1));
    EXPECT_EQ(n[1], ElementPosition(1, 0));
    EXPECT_EQ(n[2], ElementPosition(0, 1));
    EXPECT_EQ(n[3], ElementPosition(-1, 0));
    // The array index doubles as the numeric value of Direction, so renumbering the enum or
    // reordering the neighbours breaks this loop.
    auto m = ElementPosition(5, 2).GetNeighbors();
    for (std::size_t i = 0; i < m.size(); ++i)
        EXPECT_EQ(m[i], ElementPosition(5, 2) + ElementPosition::GetOffset(static_cast<Direction>(i)));
}

TEST(ElementPositionOffset, ForwardDecreasesTheRow) {
    const std::pair<Direction, ElementPosition> cases[] = {{Direction::Forward, {0, -1}},
                                                           {Direction::Right, {1, 0}},
                                                           {Direction::Back, {0, 1}},
                                                           {Direction::Left, {-1, 0}}};
    for (const auto& [direction, offset] : cases) EXPECT_EQ(ElementPosition::GetOffset(direction), offset);
}

TEST(ElementPositionArithmetic, AddsComponentwiseAndCompares) {
    EXPECT_EQ(ElementPosition(2, 3) + ElementPosition(-5, 1), ElementPosition(-3, 4));
    EXPECT_EQ(ElementPosition(2, 3).Add(1, -3), ElementPosition(3, 0));
    EXPECT_TRUE(ElementPosition(2, 3).Equals(2, 3));
    EXPECT_FALSE(ElementPosition(2, 3).Equals(ElementPosition(3, 2)));
}

}  // namespace
}  // namespace curbside
