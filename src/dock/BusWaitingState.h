#pragma once
// The bus holds the waiting place and drives to the waiting point; it is done once it stands
// there and the collecting place is free.

#include "dock/StateBehavior.h"

namespace curbside {

class BusBehavior;

class BusWaitingState : public StateBehavior<BusBehavior> {
public:
    using StateBehavior::StateBehavior;
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace curbside
