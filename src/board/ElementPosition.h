#pragma once
// A board cell: column x and row y, row 0 being next to the exit. Values off the board are
// allowed (the exit row is y = -1, and (-1, -1) marks "no cell"); nothing here checks bounds.

#include "board/Direction.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace curbside {

class ElementPosition {
public:
    // Indexed by the Direction value.
    static constexpr std::array<int, 4> DIRECTION_OFFSET_X = {0, 1, 0, -1};
    static constexpr std::array<int, 4> DIRECTION_OFFSET_Y = {-1, 0, 1, 0};

    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr ElementPosition() = default;
    constexpr ElementPosition(std::int32_t px, std::int32_t py) : x(px), y(py) {}

    constexpr std::int32_t X() const { return x; }
    constexpr std::int32_t Y() const { return y; }

    constexpr bool Equals(const ElementPosition& other) const { return x == other.x && y == other.y; }
    constexpr bool Equals(int px, int py) const { return x == px && y == py; }
    constexpr bool operator==(const ElementPosition& other) const = default;

    // The Cantor pairing of x and y, in 32-bit wrapping arithmetic so that any pair hashes.
    std::int32_t GetHashCode() const;
    // "(x:y)"
    std::string ToString() const;

    // The offset of one step in that direction; the direction must be one of the four.
    static ElementPosition GetOffset(Direction direction);
    // This cell plus the Forward, Right, Back and Left offsets, in that order, unfiltered.
    std::array<ElementPosition, 4> GetNeighbors() const;

    constexpr ElementPosition operator+(const ElementPosition& other) const { return {x + other.x, y + other.y}; }
    constexpr ElementPosition Add(int dx, int dy) const { return {x + dx, y + dy}; }
};

}  // namespace curbside

template <>
struct std::hash<curbside::ElementPosition> {
    std::size_t operator()(const curbside::ElementPosition& p) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(p.GetHashCode()));
    }
};
