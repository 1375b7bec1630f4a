#pragma once
// The bus appears at the spawn point; its machine leaves for the first of the two places that
// is free (collecting first), or stays while both are taken.

#include "dock/StateBehavior.h"

namespace curbside {

class BusBehavior;

class BusSpawningState : public StateBehavior<BusBehavior> {
public:
    using StateBehavior::StateBehavior;
    void OnStart() override;
};

}  // namespace curbside
