#pragma once
// The two kinds of skin the store sells: the world around the board and the buses.

#include <cstdint>

namespace curbside {

enum class SkinTab : std::int32_t { World = 0, Bus = 1 };

}  // namespace curbside
