#pragma once
// Hint: completes a group of one colour at once. In bus mode it seats passengers of the
// collecting bus's colour straight into that bus; in dock-only mode it adds passengers of the
// dock's most frequent kind to the dock. The passengers come from the board first (reachable or
// not, under a crate or not), then from the spawners' queues; each shrinks away over 0.3 s and
// appears where it goes.

#include "board/BaseCharacterBehavior.h"
#include "board/LevelElement.h"
#include "core/tween/TweenCase.h"
#include "dock/BusBehavior.h"
#include "engine/Weak.h"
#include "powerups/PUBehavior.h"

#include <vector>

namespace curbside {

class PUHintSettings;

class PUHintBehavior final : public PUBehavior {
public:
    static constexpr float SCALE_DURATION = 0.3f;
    static constexpr float BUSY_DURATION = 1.0f;
    static constexpr int GROUP_SIZE = 3;

    void Initialise() override;
    bool Activate() override;
    void ResetBehavior() override;

    PUHintSettings* customSettings = nullptr;

private:
    // The colour to complete and how many it needs; false when there is nothing to do.
    bool ChooseBusGroup(LevelElement::Type& colour, int& needed);
    bool ChooseDockGroup(LevelElement::Type& colour, int& needed);
    // Up to needed passengers of the colour, board first, then spawners.
    void Collect(LevelElement::Type colour, int needed);
    void OnShrunk(BaseCharacterBehavior* passenger);
    // Where a passenger the bus can no longer take goes: the dock, else back to its cell.
    static void SendAside(BaseCharacterBehavior* passenger);

    std::vector<TweenCase::Ptr> scaleTweenCases;
    TweenCase::Ptr disableTweenCase;
    std::vector<BaseCharacterBehavior*> collected;  // reused by every use
    std::vector<engine::Weak<BaseCharacterBehavior>> shrinking;
    engine::Weak<BusBehavior> targetBus;
    bool busMode = true;
};

}  // namespace curbside
