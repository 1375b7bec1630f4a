/*
 * Hands out clones from lists of weak handles, and makes, replaces and drops those clones. The
 * public getters build or pass on a settings object and go through TakeSlot, which fills the pool
 * on first use, settles on a list and lets TakeFromList search it. No busy flag is stored: a
 * clone's own active state tells whether it is free, so deactivating it is enough to return it.
 * List positions matter, because a derived pool keeps data at the same indices and learns of
 * changes through the hooks.
 */
#include "core/pool/Pool.h"

#include "core/pool/PoolManager.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>

namespace curbside {

namespace {
// A clone whose destruction has been requested counts as dead even while its handle still
// resolves, so it is not handed out again.
engine::GameObject* LiveObject(const engine::Weak<engine::GameObject>& handle) {
    engine::GameObject* o = handle.Get();
    return o && !o->IsDestroyRequested() ? o : nullptr;
}

bool IsBusy(const engine::GameObject* o, const PooledObjectSettings& settings) {
    return settings.useActiveOnHierarchy ? o->activeInHierarchy() : o->activeSelf();
}
}  // namespace

// A negative size becomes zero. The number of multi-type lists is fixed here, one for each
// template, so a template index is also a list index.
Pool::Pool(const PoolSettings& settings)
    : poolName(settings.name),
      poolType(settings.type),
      singlePrefab(settings.singlePoolPrefab),
      multiPrefabs(settings.multiPoolPrefabsList),
      poolSize(std::max(settings.size, 0)),
      canGrow(settings.autoSizeIncrement),
      container(settings.objectsContainer),
      runtimeCreated(!PoolManager::IsNameRegistered(settings.name)),
      multiObjects(settings.type == PoolType::Multi ? settings.multiPoolPrefabsList.size() : 0) {}

engine::Transform* Pool::Container() const {
    if (engine::Transform* own = container.Get()) return own;
    return PoolManager::ObjectsContainer();
}

const engine::Prefab& Pool::PrefabOf(int poolIndex) const {
    return poolIndex == SINGLE ? singlePrefab : multiPrefabs[poolIndex].prefab;
}

// Calls back with the index of each list: SINGLE once for a single-type pool, otherwise 0 up to
// the number of templates.
template <typename Call>
void Pool::ForEachList(Call call) {
    if (poolType == PoolType::Single) {
        call(SINGLE);
        return;
    }
    for (int i = 0; i < static_cast<int>(multiObjects.size()); ++i) call(i);
}

// A single-type pool without a template stays uninitialised, so each take tries again and logs
// again. A multi-type pool is marked ready even with templates missing; their lists just stay
// empty here.
void Pool::Initialise() {
    const std::string quoted = "\"" + poolName + "\"";
    if (poolType == PoolType::Single) {
        if (!singlePrefab) {
            engine::Log::Error("[PoolManager] There's no attached prefab at pool: {0}", quoted);
            return;
        }
        initedFlag = true;
        FillList(SINGLE, poolSize);
        return;
    }
    initedFlag = true;
    for (int i = 0; i < static_cast<int>(multiPrefabs.size()); ++i) {
        if (!multiPrefabs[i].prefab) {
            engine::Log::Error("[PoolManager] There's not attached prefab at pool: {0}", quoted);
            continue;
        }
        FillList(i, poolSize);
    }
}

// The count is a target, not an amount to add. The loop must stop at the first failed clone, since
// the list would no longer grow and the condition would stay true.
void Pool::FillList(int poolIndex, int count) {
    if (!PrefabOf(poolIndex)) return;
    while (static_cast<int>(List(poolIndex).size()) < count)
        if (!AddObjectToPool(poolIndex, " ")) return;
}

engine::GameObject* Pool::MakeClone(int poolIndex, const char* suffix) {
    engine::GameObject* clone = PoolManager::SpawnObject(PrefabOf(poolIndex), Container());
    if (!clone) return nullptr;
    // The counter is read after SpawnObject has raised it, so the first clone gets 1. Clones added
    // by growth carry an extra "e" before the number.
    clone->SetName(clone->name() + suffix + std::to_string(PoolManager::SpawnedObjectsAmount()));
    // A new clone must start inactive, or the search would take it for a busy one.
    clone->SetActive(false);
    return clone;
}

engine::GameObject* Pool::AddObjectToPool(int poolIndex, const char* suffix) {
    engine::GameObject* clone = MakeClone(poolIndex, suffix);
    if (!clone) return nullptr;
    // The handle is stored before the hook runs, and the hook appends too, so both lists give the
    // clone the same index.
    List(poolIndex).emplace_back(clone);
    if (poolIndex == SINGLE)
        InitGenericSingleObject(clone);
    else
        InitGenericMultiObject(poolIndex, clone);
    return clone;
}

// Overwrites the dead handle in its own slot, leaving the other indices unchanged. On failure the
// dead handle stays and a later take tries again.
engine::GameObject* Pool::ReplaceDestroyed(int poolIndex, int index) {
    engine::GameObject* clone = MakeClone(poolIndex, " ");
    if (!clone) return nullptr;
    List(poolIndex)[index] = clone;
    OnDestroyedObjectReplaced(poolIndex, index, clone);
    return clone;
}

// Takes the first free clone in list order. One taken with activate off stays inactive, so it
// still counts as free and the next take may return it again.
Pool::Slot Pool::TakeFromList(int poolIndex, const PooledObjectSettings& settings) {
    ObjectList& list = List(poolIndex);
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        engine::GameObject* o = LiveObject(list[i]);
        if (!o) o = ReplaceDestroyed(poolIndex, i);
        // A replacement that could not be made is skipped and the search goes on with the next
        // slot.
        if (!o || IsBusy(o, settings)) continue;
        SetupPooledObject(o, settings);
        return {poolIndex, i, o};
    }
    if (!canGrow) return {};
    engine::GameObject* o = AddObjectToPool(poolIndex, " e");
    if (!o) return {};
    SetupPooledObject(o, settings);
    return {poolIndex, static_cast<int>(List(poolIndex).size()) - 1, o};
}

// Walks the running total until it reaches the draw. With weights 50, 30 and 20, a draw of 40
// gives index 0 and a draw of 60 gives index 1, as 50 is too low and 80 is enough. The weights
// need not add up to 100.
int Pool::PickWeightedIndex() const {
    int sum = 0;
    for (const auto& p : multiPrefabs) sum += std::max(p.weight, 0);
    // The upper bound is exclusive, so the last template draws one less than its weight.
    const int r = engine::Random::Range(1, sum);
    int total = 0;
    for (int i = 0; i < static_cast<int>(multiPrefabs.size()); ++i) {
        total += std::max(multiPrefabs[i].weight, 0);
        if (r <= total) return i;
    }
    engine::Log::Error("[Pool Manager] Random value({0}) is out of weights sum range at pool: \"{1}\"", r, poolName);
    return -1;
}

// SINGLE has the same value, -1, as the request to draw by weight, so the pool type must be
// checked before the index. An index past the last template gives an empty slot.
Pool::Slot Pool::TakeSlot(const PooledObjectSettings& settings, int poolIndex) {
    if (!initedFlag) Initialise();
    if (!initedFlag) return {};
    if (poolType == PoolType::Single) return TakeFromList(SINGLE, settings);
    if (poolIndex < 0) poolIndex = PickWeightedIndex();
    if (poolIndex < 0 || poolIndex >= static_cast<int>(multiObjects.size())) return {};
    return TakeFromList(poolIndex, settings);
}

engine::GameObject* Pool::GetPooledObject(bool activateObject) {
    return GetPooledObject(PooledObjectSettings(activateObject, false));
}

engine::GameObject* Pool::GetPooledObject(const glm::vec3& position, bool activateObject) {
    return GetPooledObject(PooledObjectSettings(activateObject, false).SetPosition(position));
}

engine::GameObject* Pool::GetHierarchyPooledObject(bool activateObject) {
    return GetPooledObject(PooledObjectSettings(activateObject, true));
}

engine::GameObject* Pool::GetHierarchyPooledObject(const glm::vec3& position, bool activateObject) {
    return GetPooledObject(PooledObjectSettings(activateObject, true).SetPosition(position));
}

engine::GameObject* Pool::GetPooledObject(const PooledObjectSettings& settings) {
    return TakeSlot(settings, -1).object;
}

engine::GameObject* Pool::GetPooledObject(bool checkTypeActiveSelf, bool activateObject, bool setPosition,
                                          const glm::vec3& position) {
    // The flag is inverted: checking the clone's own active state means not using the hierarchy
    // state.
    PooledObjectSettings settings(activateObject, !checkTypeActiveSelf);
    if (setPosition) settings.SetPosition(position);
    return GetPooledObject(settings);
}

engine::GameObject* Pool::GetPooledObjectSingleType(const PooledObjectSettings& settings) {
    if (poolType != PoolType::Single) return nullptr;
    return TakeSlot(settings, SINGLE).object;
}

// The wrong pool type returns null at once, before the pool is filled.
engine::GameObject* Pool::GetPooledObjectMultiType(const PooledObjectSettings& settings, int poolIndex) {
    if (poolType != PoolType::Multi) return nullptr;
    return TakeSlot(settings, poolIndex).object;
}

// The parent comes first so that the local values apply under the new parent. Where a world and a
// local value are both flagged, the local one is set later and wins. Activation is last, so the
// clone is already in place when it becomes active.
void Pool::SetupPooledObject(engine::GameObject* clone, const PooledObjectSettings& s) {
    engine::Transform* t = clone->transform();
    if (s.applyParrent) t->SetParent(s.parrent);
    if (s.applyPosition) t->SetPosition(s.position);
    if (s.applyLocalPosition) t->SetLocalPosition(s.localPosition);
    if (s.applyEulerRotation) t->SetEulerAngles(s.eulerRotation);
    if (s.applyLocalEulerRotation) t->SetLocalEulerAngles(s.localEulerRotation);
    if (s.applyRotation) t->SetRotation(s.rotation);
    if (s.applyLocalRotation) t->SetLocalRotation(s.localRotation);
    if (s.applyLocalScale) t->SetLocalScale(s.localScale);
    clone->SetActive(s.activate);
}

// This does not mark the pool as initialised. With a size of 10, calling it with 4 before the
// first take leaves six more clones for that take to make.
void Pool::CreatePoolObjects(int count) {
    ForEachList([&](int poolIndex) { FillList(poolIndex, count); });
}

void Pool::ReturnToPoolEverything(bool resetParrent) {
    // Stays null when no reset is asked for or no container exists; the parents are then left
    // alone.
    engine::Transform* home = resetParrent ? Container() : nullptr;
    ForEachList([&](int poolIndex) {
        for (auto& handle : List(poolIndex)) {
            engine::GameObject* o = LiveObject(handle);
            if (!o) continue;
            o->SetActive(false);
            if (home && o->transform()->parent() != home) o->transform()->SetParent(home);
        }
    });
}

void Pool::Clear() {
    ForEachList([&](int poolIndex) {
        for (auto& handle : List(poolIndex)) engine::Destroy(handle.Get());
        List(poolIndex).clear();
    });
    // Lowering the flag makes the next take run Initialise again. The hook then lets a derived
    // pool empty its own lists, which would otherwise be out of step with these.
    initedFlag = false;
    OnPoolCleared();
}

bool Pool::IsAllPrefabsAssigned() const {
    if (poolType == PoolType::Single) return singlePrefab.IsValid();
    // all_of is true for an empty range, so a pool without templates needs its own answer.
    if (multiPrefabs.empty()) return false;
    return std::all_of(multiPrefabs.begin(), multiPrefabs.end(), [](const auto& p) { return p.prefab.IsValid(); });
}

void Pool::DropDeadEntries(int poolIndex) {
    ObjectList& list = List(poolIndex);
    // Runs backwards so that an erase shifts just the entries already visited. With dead entries
    // at 1 and 3, 3 goes first and 1 is still at 1. The hook follows each erase, so a parallel
    // list can remove the same index.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (LiveObject(list[i])) continue;
        engine::Log::Warning("Found null ref in pool: {0}", poolName);
        list.erase(list.begin() + i);
        OnNullRefRemoved(poolIndex, i);
    }
}

void Pool::DeleteAllNullRefsInSpawnedObjects() {
    ForEachList([&](int poolIndex) { DropDeadEntries(poolIndex); });
}

}  // namespace curbside
