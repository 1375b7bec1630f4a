#pragma once
// One weighted template of a multi-type pool.

#include "engine/Prefab.h"

#include <vector>

namespace curbside {

struct MultiPoolPrefab {
    engine::Prefab prefab;
    int weight = 0;
    bool isWeightLocked = false;

    // Spreads 100 over the templates: locked weights stay, the unlocked ones share what is left
    // evenly (the first unlocked ones take the remainder). Locked weights above 100 leave 0.
    static void RecalculateWeights(std::vector<MultiPoolPrefab>& prefabs);
};

}  // namespace curbside
