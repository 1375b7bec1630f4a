#pragma once
// The local ad network's scene object: it moves the network on every frame by unscaled time, so
// that ads load and cards count down while the game is paused.

#include "engine/Behaviour.h"

namespace curbside {

class LocalAdNetworkPump : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace curbside
