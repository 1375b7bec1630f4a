/*
 * Converts the four directions to and from their names through one table that the enum values
 * index.
 */
#pragma once
// The four sides of a cell. Forward points at row 0 and the exit beyond it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace curbside {

enum class Direction : std::int32_t { Forward = 0, Right = 1, Back = 2, Left = 3 };

// Must stay in the order of the enum values: both conversions take the position for the value.
inline constexpr std::array<std::string_view, 4> DIRECTION_NAMES = {"Forward", "Right", "Back", "Left"};

inline bool IsValidDirection(int value) {
    return value >= 0 && value < static_cast<int>(DIRECTION_NAMES.size());
}

inline std::string_view DirectionName(Direction direction) {
    int value = static_cast<int>(direction);
    return IsValidDirection(value) ? DIRECTION_NAMES[static_cast<std::size_t>(value)] : std::string_view("?");
}

// The match is exact, case included: "Left" gives 3, "left" gives nothing.
inline std::optional<Direction> ParseDirectionName(std::string_view name) {
    for (std::size_t i = 0; i < DIRECTION_NAMES.size(); ++i)
        if (DIRECTION_NAMES[i] == name) return static_cast<Direction>(i);
    return std::nullopt;
}

}  // namespace curbside
