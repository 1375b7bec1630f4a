/*
 * Resets the bus on entry; the machine's transitions decide when to leave.
 */
#include "dock/BusSpawningState.h"

#include "dock/BusBehavior.h"

namespace curbside {

void BusSpawningState::OnStart() {
    Target()->Spawn();
}

}  // namespace curbside
