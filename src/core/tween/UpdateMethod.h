#pragma once

#include <cstdint>

namespace curbside {

// The update pass that steps a tween. Any other value is registered nowhere.
enum class UpdateMethod : std::int32_t {
    Update = 0,       // once per frame
    FixedUpdate = 1,  // once per fixed physics step
    LateUpdate = 2,   // after every per-frame update of the frame
};

}  // namespace curbside
