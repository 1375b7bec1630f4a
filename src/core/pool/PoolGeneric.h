/*
 * Mirrors the clone lists of Pool with lists of weak component handles, where the same template
 * and slot index lead to the clone and to its component. The base class does the searching and
 * filling; its hooks add, replace, erase or clear entries here in step with its own lists. A typed
 * take asks TakeSlot for a position and then reads the component stored there. If a hook left out
 * an entry, later indices would point at the wrong clone's component.
 */
#pragma once
// A pool that keeps, beside each clone, the clone's component of type T, so that takers get the
// typed component without a lookup. A clone without a T is kept (it still counts as a clone) but
// is never handed out through the typed calls.

#include "core/pool/Pool.h"
#include "engine/Log.h"

#include <functional>
#include <vector>

namespace curbside {

template <typename T>
class PoolGeneric : public Pool {
public:
    using ComponentList = std::vector<engine::Weak<T>>;

    // The lists are sized from the same settings as the base lists, so a template index fits both.
    // The base constructor makes no clones, which matters because virtual calls made there would
    // not reach the hooks below.
    explicit PoolGeneric(const PoolSettings& settings)
        : Pool(settings),
          multiComponents(settings.type == PoolType::Multi ? settings.multiPoolPrefabsList.size() : 0) {}

    const ComponentList& pooledComponents() const { return singleComponents; }
    const std::vector<ComponentList>& multiPooledComponents() const { return multiComponents; }

    T* GetPooledComponent(bool activateObject = true) {
        return GetPooledComponent(PooledObjectSettings(activateObject, false));
    }
    T* GetPooledComponent(const glm::vec3& position, bool activateObject = true) {
        return GetPooledComponent(PooledObjectSettings(activateObject, false).SetPosition(position));
    }
    T* GetHierarchyPooledComponent(bool activateObject = true) {
        return GetPooledComponent(PooledObjectSettings(activateObject, true));
    }
    T* GetHierarchyPooledComponent(const glm::vec3& position, bool activateObject = true) {
        return GetPooledComponent(PooledObjectSettings(activateObject, true).SetPosition(position));
    }
    T* GetPooledComponent(bool checkTypeActiveSelf, bool activateObject, bool setPosition, const glm::vec3& position) {
        PooledObjectSettings settings(activateObject, !checkTypeActiveSelf);
        if (setPosition) settings.SetPosition(position);
        return GetPooledComponent(settings);
    }
    // TakeSlot may fill or grow the pool, and the hooks run inside it, so the component entry
    // exists by the time it is read. A single-type pool ignores poolIndex.
    T* GetPooledComponent(const PooledObjectSettings& settings, int poolIndex = -1) {
        Slot slot = TakeSlot(settings, poolIndex);
        if (!slot.object) return nullptr;
        T* component = Components(slot.poolIndex)[slot.index].Get();
        if (!component) slot.object->SetActive(false);  // nothing to hand out: give the clone back
        return component;
    }
    // Up to amount components (fewer when the pool runs out).
    std::vector<T*> GetPooledComponents(int amount, const PooledObjectSettings& settings = PooledObjectSettings()) {
        std::vector<T*> out;
        // A failed take does not end the loop, since in a multi-type pool the next draw may pick a
        // template that still has free clones.
        for (int i = 0; i < amount; ++i)
            if (T* c = GetPooledComponent(settings)) out.push_back(c);
        return out;
    }
    // Every live component of every clone, busy or not.
    void ForEach(const std::function<void(T*)>& callback) {
        // The callback must not add clones to or clear this pool: that changes the vectors being
        // walked and can invalidate the iterators.
        for (auto& c : singleComponents)
            if (T* t = c.Get()) callback(t);
        for (auto& list : multiComponents)
            for (auto& c : list)
                if (T* t = c.Get()) callback(t);
    }

protected:
    void InitGenericSingleObject(engine::GameObject* clone) override { singleComponents.push_back(Find(clone)); }
    void InitGenericMultiObject(int poolIndex, engine::GameObject* clone) override {
        multiComponents[poolIndex].push_back(Find(clone));
    }
    void OnPoolCleared() override {
        singleComponents.clear();
        for (auto& list : multiComponents) list.clear();
    }
    void OnDestroyedObjectReplaced(int poolIndex, int index, engine::GameObject* clone) override {
        engine::Log::Warning("Destroyed pool object located: {0}", PrefabOf(poolIndex).name());
        // The old handle referred to the destroyed clone's component, so it is looked up afresh on
        // the replacement.
        Components(poolIndex)[index] = Find(clone);
    }
    // Must erase exactly the index the base erased, before any other entry is dropped.
    void OnNullRefRemoved(int poolIndex, int index) override {
        ComponentList& list = Components(poolIndex);
        list.erase(list.begin() + index);
    }

private:
    ComponentList& Components(int poolIndex) {
        return poolIndex == SINGLE ? singleComponents : multiComponents[poolIndex];
    }
    // A missing component is logged and stored as a null handle, so the clone still takes up its
    // index.
    engine::Weak<T> Find(engine::GameObject* clone) const {
        T* component = clone->GetComponent<T>();
        if (!component)
            engine::Log::Error("[PoolManager] Pool object {0} has no component of the pool's type", clone->name());
        return component;
    }

    ComponentList singleComponents;
    std::vector<ComponentList> multiComponents;
};

}  // namespace curbside
