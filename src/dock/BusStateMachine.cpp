/*
 * Fills the state table for one bus trip. Spawning leaves through Independent transitions tested
 * every frame, while Waiting and Collecting leave when they report a finish. Exiting has no
 * transitions, so the machine stays there until the bus stops it.
 */
#include "dock/BusStateMachine.h"

#include "dock/BusBehavior.h"
#include "dock/BusCollectingState.h"
#include "dock/BusExitingState.h"
#include "dock/BusSpawningState.h"
#include "dock/BusWaitingState.h"
#include "dock/EnvironmentBehavior.h"

#include <memory>

namespace curbside {

namespace {
using Transition = StateTransition<BusState>;

// A null condition makes the transition unconditional. The target is written only when it fires.
Transition GoTo(BusState state, bool (*when)(), StateTransitionType type) {
    return Transition(
        [state, when](BusState& next) {
            if (when && !when()) return false;
            next = state;
            return true;
        },
        type);
}
}  // namespace

void BusStateMachine::Awake() {
    if (BusBehavior* sibling = GetComponent<BusBehavior>()) Bind(sibling);
}

void BusStateMachine::Bind(BusBehavior* target) {
    // A second registration would fail on keys already taken, so only the first bus is accepted.
    if (bus || !target) return;
    bus = target;
    // List order is priority: with both places free the bus goes straight to Collecting.
    AddState(
        BusState::Spawning, std::make_unique<BusSpawningState>(bus),
        {GoTo(BusState::Collecting, &EnvironmentBehavior::IsCollectingPlaceAvailable, StateTransitionType::Independent),
         GoTo(BusState::Waiting, &EnvironmentBehavior::IsWaitingPlaceAvailable, StateTransitionType::Independent)});
    AddState(BusState::Waiting, std::make_unique<BusWaitingState>(bus),
             {GoTo(BusState::Collecting, nullptr, StateTransitionType::OnFinish)});
    AddState(BusState::Collecting, std::make_unique<BusCollectingState>(bus),
             {GoTo(BusState::Exiting, nullptr, StateTransitionType::OnFinish)});
    AddState(BusState::Exiting, std::make_unique<BusExitingState>(bus));
}

}  // namespace curbside
