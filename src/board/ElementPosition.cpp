#include "board/ElementPosition.h"

#include <fmt/format.h>
#include <cassert>

namespace curbside {

std::int32_t ElementPosition::GetHashCode() const {
    // Unsigned arithmetic wraps without undefined behaviour; the casts back are modular (C++20).
    std::uint32_t s = static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(y);
    auto product = static_cast<std::int32_t>(s * (s + 1u));
    std::int32_t half = product / 2;  // rounds toward zero, also for a wrapped negative product
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(y) + static_cast<std::uint32_t>(half));
}

std::string ElementPosition::ToString() const {
    return fmt::format("({0}:{1})", x, y);
}

ElementPosition ElementPosition::GetOffset(Direction direction) {
    auto index = static_cast<std::size_t>(direction);
    if (index >= DIRECTION_OFFSET_X.size()) {
        assert(false && "not one of the four directions");
        return {0, 0};
    }
    return {DIRECTION_OFFSET_X[index], DIRECTION_OFFSET_Y[index]};
}

std::array<ElementPosition, 4> ElementPosition::GetNeighbors() const {
    std::array<ElementPosition, 4> out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Add(DIRECTION_OFFSET_X[i], DIRECTION_OFFSET_Y[i]);
    return out;
}

}  // namespace curbside
