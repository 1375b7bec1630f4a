/*
 * Starts the exit on entry and never reports a finish.
 */
#include "dock/BusExitingState.h"

#include "dock/BusBehavior.h"

namespace curbside {

void BusExitingState::OnStart() {
    Target()->MoveToExit();
}

}  // namespace curbside
