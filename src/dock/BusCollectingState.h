#pragma once
// The bus holds the collecting place, drives to the collecting point and opens; it is done once
// every seat is taken and the last passenger has sat down.

#include "dock/StateBehavior.h"

namespace curbside {

class BusBehavior;

class BusCollectingState : public StateBehavior<BusBehavior> {
public:
    using StateBehavior::StateBehavior;
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace curbside
