/*
 * Builds and edits the values that a pool copies when it is constructed. Each constructor fixes
 * the pool type to match the kind of template it receives, and the setters return the same object
 * so that calls can be chained.
 */
#include "core/pool/PoolSettings.h"

#include "core/pool/Pool.h"

namespace curbside {

PoolSettings::PoolSettings(std::string name, engine::Prefab prefab, int size, bool willGrow,
                           engine::Transform* container)
    : name(std::move(name)),
      type(PoolType::Single),
      singlePoolPrefab(std::move(prefab)),
      size(size),
      autoSizeIncrement(willGrow),
      objectsContainer(container) {}

// The template is copied rather than moved, because arguments have no fixed order of evaluation
// and its name must still be readable.
PoolSettings::PoolSettings(engine::Prefab prefab, int size, bool willGrow, engine::Transform* container)
    : PoolSettings(prefab.name(), prefab, size, willGrow, container) {}

PoolSettings::PoolSettings(std::string name, std::vector<MultiPoolPrefab> prefabs, int size, bool willGrow,
                           engine::Transform* container)
    : name(std::move(name)),
      type(PoolType::Multi),
      multiPoolPrefabsList(std::move(prefabs)),
      size(size),
      autoSizeIncrement(willGrow),
      objectsContainer(container) {}

// Copies the configuration, not the clones. The name is copied as well, so while the source pool
// is registered, adding a pool from these settings is refused until SetName changes it.
PoolSettings::PoolSettings(const Pool& pool)
    : name(pool.name()),
      type(pool.type()),
      singlePoolPrefab(pool.singlePoolPrefab()),
      multiPoolPrefabsList(pool.multiPoolPrefabsList()),
      size(pool.size()),
      autoSizeIncrement(pool.autoSizeIncrement()),
      objectsContainer(pool.objectsContainer()) {}

PoolSettings& PoolSettings::SetName(std::string value) {
    name = std::move(value);
    return *this;
}

// Leaves both template fields as they are, so the one for the new type must be set separately.
PoolSettings& PoolSettings::SetType(PoolType value) {
    type = value;
    return *this;
}

PoolSettings& PoolSettings::SetSinglePrefab(engine::Prefab value) {
    singlePoolPrefab = std::move(value);
    return *this;
}

PoolSettings& PoolSettings::SetMultiPrefabsList(std::vector<MultiPoolPrefab> value) {
    multiPoolPrefabsList = std::move(value);
    return *this;
}

// Negative values are kept here and become zero in the pool's constructor.
PoolSettings& PoolSettings::SetSize(int value) {
    size = value;
    return *this;
}

PoolSettings& PoolSettings::SetAutoSizeIncrement(bool value) {
    autoSizeIncrement = value;
    return *this;
}

PoolSettings& PoolSettings::SetObjectsContainer(engine::Transform* value) {
    objectsContainer = value;
    return *this;
}

// Also empties the name and drops both kinds of template.
PoolSettings& PoolSettings::Reset() {
    *this = PoolSettings();
    return *this;
}

PoolSettings& PoolSettings::RecalculateWeights() {
    MultiPoolPrefab::RecalculateWeights(multiPoolPrefabsList);
    return *this;
}

}  // namespace curbside
