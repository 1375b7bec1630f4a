/*
 * Hands the ad network each frame's duration, unaffected by the time scale.
 */
#include "publisher/LocalAdNetworkPump.h"

#include "engine/Time.h"
#include "publisher/LocalAdNetwork.h"

namespace curbside {

void LocalAdNetworkPump::Update() {
    LocalAdNetwork::Update(engine::Time::unscaledDeltaTime());
}

}  // namespace curbside
