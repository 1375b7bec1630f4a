#pragma once
// The stages of one bus's trip, in the order it passes them.

#include <cstdint>

namespace curbside {

enum class BusState : std::int32_t {
    Spawning = 0,
    Waiting = 1,
    Collecting = 2,
    Exiting = 3,
};

}  // namespace curbside
