#pragma once
// Shuffle: the passengers still on the board (those under a crate keep their places) swap cells
// in a uniform random permutation, each shrinking to nothing and growing back at its new cell.

#include "board/ElementPosition.h"
#include "core/tween/TweenCase.h"
#include "powerups/PUBehavior.h"

#include <vector>

namespace curbside {

class LevelElementBehavior;
class PUShuffleSettings;

class PUShuffleBehavior final : public PUBehavior {
public:
    static constexpr float BUSY_DURATION = 1.0f;
    static constexpr float MIN_GROW_DELAY = 0.05f;
    static constexpr float MAX_GROW_DELAY = 0.4f;

    void Initialise() override;
    bool Activate() override;
    void ResetBehavior() override;

    // Fisher-Yates on the engine's random source: for n from the count down to 2, places[n - 1]
    // swaps with places[k], k uniform in 0 .. n - 1.
    static void Permute(std::vector<ElementPosition>& places);

    PUShuffleSettings* customSettings = nullptr;

private:
    TweenCase::Ptr delayTweenCase;
    std::vector<ElementPosition> places;  // reused by every use
};

}  // namespace curbside
