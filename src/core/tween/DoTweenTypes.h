#pragma once

#include <cstdint>

namespace curbside {

// What a looping tween component does when a loop ends.
enum class LoopType : std::int32_t {
    Repeat = 0,     // start over from the same start value
    Yoyo = 1,       // play back the other way
    Increment = 2,  // carry on from where it ended by the same change again
};

// Whether the authored target is where the tween goes (To) or where it comes from (From).
enum class TweenTargetType : std::int32_t { From = 0, To = 1 };

}  // namespace curbside
