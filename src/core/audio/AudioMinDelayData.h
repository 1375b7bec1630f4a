#pragma once

namespace curbside {

// A clip that may not play again before enableTime (seconds since the level was loaded).
struct AudioMinDelayData {
    int audioHash = 0;
    float enableTime = 0;
};

}  // namespace curbside
