/*
 * Sends the bus in on entry, then checks each frame until it is full, closed, fully seated and
 * standing still.
 */
#include "dock/BusCollectingState.h"

#include "dock/BusBehavior.h"

namespace curbside {

void BusCollectingState::OnStart() {
    Target()->MoveToCollectingPos();
}

void BusCollectingState::OnUpdate() {
    const BusBehavior* bus = Target();
    if (!bus->HasAvailableSit() && !bus->IsAvailableToEnter() && bus->SeatedCount() >= bus->PassengersCount() &&
        !bus->IsDriving())
        InvokeOnFinished();
}

}  // namespace curbside
