/*
 * Sends the bus to the waiting point and polls for leaving. If the collecting place frees up
 * during the drive, the bus still drives to within 0.1 of the point first.
 */
#include "dock/BusWaitingState.h"

#include "dock/BusBehavior.h"
#include "dock/EnvironmentBehavior.h"

#include <glm/geometric.hpp>

namespace curbside {

void BusWaitingState::OnStart() {
    Target()->MoveToWaitingPos();
}

void BusWaitingState::OnUpdate() {
    EnvironmentBehavior* environment = EnvironmentBehavior::Current();
    if (!environment || !EnvironmentBehavior::IsCollectingPlaceAvailable()) return;
    if (glm::distance(Position(), environment->BusWaitPos()) <= BusBehavior::POINT_DISTANCE) InvokeOnFinished();
}

}  // namespace curbside
