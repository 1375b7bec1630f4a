#pragma once
// The trip of one bus: Spawning, then Waiting when the collecting place is taken and the
// waiting place free, Collecting, and Exiting once its three passengers have sat down. It sits
// beside the BusBehavior it drives, which starts and stops it.

#include "dock/AbstractStateMachine.h"
#include "dock/BusState.h"

namespace curbside {

class BusBehavior;

class BusStateMachine : public AbstractStateMachine<BusState> {
public:
    BusStateMachine() { startState = BusState::Spawning; }

    BusBehavior* Bus() const { return bus; }
    // Registers the four states for this bus; later calls do nothing. Awake binds the bus on
    // the same object, and the bus binds itself before it starts the machine, whichever of the
    // two is added first.
    void Bind(BusBehavior* target);

    void Awake() override;

private:
    BusBehavior* bus = nullptr;
};

}  // namespace curbside
