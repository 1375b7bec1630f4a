#pragma once
// The scene's registry of pools, by unique name. It makes every clone (and counts them) and
// holds the global container for pools without one of their own. Put one on a scene object
// before any pool is used; the static calls log and return the neutral value without it.
//
// Pools belong to the registry: a returned Pool* stays valid until DestroyPool, Unload or the
// registry's own destruction.

#include "core/pool/Pool.h"
#include "core/pool/PoolGeneric.h"
#include "core/pool/PoolSettings.h"
#include "engine/Behaviour.h"
#include "engine/Log.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace curbside {

class PoolManager : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    // A name already registered is refused (logged) and its pool returned.
    static Pool* AddPool(const PoolSettings& settings);
    static Pool* AddPool(std::unique_ptr<Pool> pool);
    // The typed form; null when the name is taken by a pool of another type.
    template <typename T>
    static PoolGeneric<T>* AddPool(const PoolSettings& settings) {
        if (!RequireInstance()) return nullptr;
        if (Pool* existing = instance->Refuse(settings.name)) return dynamic_cast<PoolGeneric<T>*>(existing);
        return static_cast<PoolGeneric<T>*>(instance->Register(std::make_unique<PoolGeneric<T>>(settings)));
    }
    static Pool* GetPoolByName(std::string_view name);
    static bool PoolExists(std::string_view name);
    // Destroys the pool's clones and forgets the pool.
    static void DestroyPool(Pool* pool);
    static void RemoveAllNullObjects();
    // Counts the clone and makes it under parent; null without a registry or template.
    static engine::GameObject* SpawnObject(const engine::Prefab& prefab, engine::Transform* parent);
    static int SpawnedObjectsAmount();
    // Destroys every pool and its clones.
    static void Unload();

    static engine::Transform* ObjectsContainer() { return objectsContainer.Get(); }
    // A silent lookup for pools deciding whether they were made at run time.
    static bool IsNameRegistered(std::string_view name);
    static int PoolsCount() { return instance ? static_cast<int>(instance->poolsList.size()) : 0; }
    static void ResetStatics();

private:
    static bool RequireInstance();
    Pool* Refuse(const std::string& name);
    Pool* Register(std::unique_ptr<Pool> pool);
    Pool* Find(std::string_view name) const;

    static inline PoolManager* instance = nullptr;
    static inline engine::Weak<engine::Transform> objectsContainer;

    std::vector<std::unique_ptr<Pool>> poolsList;
    std::unordered_map<std::string, Pool*> poolsDictionary;
    int spawnedObjectAmount = 0;
};

}  // namespace curbside
