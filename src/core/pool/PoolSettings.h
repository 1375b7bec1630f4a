/*
 * A pool copies these values at construction, so later changes here do not reach it. The type
 * decides which template field the pool clones from.
 */
#pragma once
// The values a pool is built from, with chainable setters.

#include "core/pool/MultiPoolPrefab.h"
#include "core/pool/PoolType.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/Weak.h"

#include <string>
#include <vector>

namespace curbside {

// A forward declaration is enough, and it avoids a cycle, as Pool.h includes this header.
class Pool;

struct PoolSettings {
    std::string name;
    PoolType type = PoolType::Single;
    engine::Prefab singlePoolPrefab;
    std::vector<MultiPoolPrefab> multiPoolPrefabsList;
    // Counts clones for each template: three templates with a size of 10 make 30 clones.
    int size = 10;
    // When false, a take finds nothing once every clone in the chosen list is busy.
    bool autoSizeIncrement = true;
    // Null: the clones live under the registry's global container.
    engine::Weak<engine::Transform> objectsContainer;

    PoolSettings() = default;
    PoolSettings(std::string name, engine::Prefab prefab, int size, bool willGrow,
                 engine::Transform* container = nullptr);
    // Named after the template.
    PoolSettings(engine::Prefab prefab, int size, bool willGrow, engine::Transform* container = nullptr);
    // The weights are used as given; RecalculateWeights must be called to spread them.
    PoolSettings(std::string name, std::vector<MultiPoolPrefab> prefabs, int size, bool willGrow,
                 engine::Transform* container = nullptr);
    explicit PoolSettings(const Pool& pool);

    PoolSettings& SetName(std::string value);
    PoolSettings& SetType(PoolType value);
    PoolSettings& SetSinglePrefab(engine::Prefab value);
    PoolSettings& SetMultiPrefabsList(std::vector<MultiPoolPrefab> value);
    PoolSettings& SetSize(int value);
    PoolSettings& SetAutoSizeIncrement(bool value);
    PoolSettings& SetObjectsContainer(engine::Transform* value);
    PoolSettings& Reset();
    PoolSettings& RecalculateWeights();
};

}  // namespace curbside
