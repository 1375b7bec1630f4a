#pragma once
// The bus frees the collecting place and drives out; reaching the exit hides it, which stops
// the machine.

#include "dock/StateBehavior.h"

namespace curbside {

class BusBehavior;

class BusExitingState : public StateBehavior<BusBehavior> {
public:
    using StateBehavior::StateBehavior;
    void OnStart() override;
};

}  // namespace curbside
