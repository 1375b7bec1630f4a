#pragma once
// A list of clones of one template (single type) or of several weighted templates (multi type).
// Taking an object finds the first clone that is not busy, prepares and activates it; returning
// it is deactivating it. The pool fills itself on the first take and, when allowed, grows when
// every clone is busy. Clones are made through the PoolManager, which must exist in the scene.
//
// Returned objects are owned by the runtime; the pool only holds weak handles, so a clone that
// other code destroys is noticed and replaced in place on the next take.

#include "core/pool/MultiPoolPrefab.h"
#include "core/pool/PoolSettings.h"
#include "core/pool/PoolType.h"
#include "core/pool/PooledObjectSettings.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Weak.h"

#include <string>
#include <vector>

namespace curbside {

class Pool {
public:
    using ObjectList = std::vector<engine::Weak<engine::GameObject>>;

    explicit Pool(const PoolSettings& settings);
    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    const std::string& name() const { return poolName; }
    PoolType type() const { return poolType; }
    const engine::Prefab& singlePoolPrefab() const { return singlePrefab; }
    const std::vector<MultiPoolPrefab>& multiPoolPrefabsList() const { return multiPrefabs; }
    int size() const { return poolSize; }
    bool autoSizeIncrement() const { return canGrow; }
    // The pool's own container (null when it uses the registry's global one).
    engine::Transform* objectsContainer() const { return container.Get(); }
    // Where clones live: the pool's own container, else the registry's.
    engine::Transform* Container() const;
    bool isRuntimeCreated() const { return runtimeCreated; }
    bool inited() const { return initedFlag; }
    const ObjectList& pooledObjects() const { return singleObjects; }
    const std::vector<ObjectList>& multiPooledObjects() const { return multiObjects; }

    // Each returns the prepared clone, or null (no template, no registry, or a full pool that may
    // not grow). A multi-type pool picks its template by weight.
    engine::GameObject* GetPooledObject(bool activateObject = true);
    engine::GameObject* GetPooledObject(const glm::vec3& position, bool activateObject = true);
    engine::GameObject* GetHierarchyPooledObject(bool activateObject = true);
    engine::GameObject* GetHierarchyPooledObject(const glm::vec3& position, bool activateObject = true);
    engine::GameObject* GetPooledObject(const PooledObjectSettings& settings);
    engine::GameObject* GetPooledObject(bool checkTypeActiveSelf, bool activateObject, bool setPosition,
                                        const glm::vec3& position);
    engine::GameObject* GetPooledObjectSingleType(const PooledObjectSettings& settings);
    // poolIndex -1 draws a template by weight; otherwise it names the template.
    engine::GameObject* GetPooledObjectMultiType(const PooledObjectSettings& settings, int poolIndex);

    // Fills the pool (every template list of a multi-type pool) up to count clones.
    void CreatePoolObjects(int count);
    void ReturnToPoolEverything(bool resetParrent = false);
    // Destroys every clone; the next take fills the pool again.
    void Clear();
    void RecalculateWeights() { MultiPoolPrefab::RecalculateWeights(multiPrefabs); }
    bool IsAllPrefabsAssigned() const;
    void DeleteAllNullRefsInSpawnedObjects();

    // Parent, world position, local position, world Euler, local Euler, world rotation, local
    // rotation, local scale - each when flagged - then the active flag.
    static void SetupPooledObject(engine::GameObject* clone, const PooledObjectSettings& settings);

protected:
    static constexpr int SINGLE = -1;  // the poolIndex of a single-type pool's list
    struct Slot {
        int poolIndex = SINGLE;
        int index = -1;
        engine::GameObject* object = nullptr;
    };

    // The taken clone and where it sits (index -1 when none).
    Slot TakeSlot(const PooledObjectSettings& settings, int poolIndex);

    // Hooks for typed pools, called when a clone joins a list, when the lists are emptied, when a
    // destroyed clone was replaced at (poolIndex, index), and when a dead entry is dropped.
    virtual void InitGenericSingleObject(engine::GameObject* /*clone*/) {}
    virtual void InitGenericMultiObject(int /*poolIndex*/, engine::GameObject* /*clone*/) {}
    virtual void OnPoolCleared() {}
    virtual void OnDestroyedObjectReplaced(int /*poolIndex*/, int /*index*/, engine::GameObject* /*clone*/) {}
    virtual void OnNullRefRemoved(int /*poolIndex*/, int /*index*/) {}

    const engine::Prefab& PrefabOf(int poolIndex) const;

private:
    void Initialise();
    ObjectList& List(int poolIndex) { return poolIndex == SINGLE ? singleObjects : multiObjects[poolIndex]; }
    Slot TakeFromList(int poolIndex, const PooledObjectSettings& settings);
    int PickWeightedIndex() const;
    engine::GameObject* AddObjectToPool(int poolIndex, const char* suffix);
    engine::GameObject* ReplaceDestroyed(int poolIndex, int index);
    engine::GameObject* MakeClone(int poolIndex, const char* suffix);
    void FillList(int poolIndex, int count);
    void DropDeadEntries(int poolIndex);
    template <typename Call>
    void ForEachList(Call call);

    std::string poolName;
    PoolType poolType;
    engine::Prefab singlePrefab;
    std::vector<MultiPoolPrefab> multiPrefabs;
    int poolSize;
    bool canGrow;
    engine::Weak<engine::Transform> container;
    bool runtimeCreated;
    bool initedFlag = false;
    ObjectList singleObjects;
    std::vector<ObjectList> multiObjects;
};

}  // namespace curbside
