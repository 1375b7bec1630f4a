#pragma once
// A small stand-alone pool made at run time: clones of one template under one parent, at most
// maxCount of them, handed out as their component T. It does not go through the PoolManager.

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Weak.h"

#include <algorithm>
#include <vector>

namespace curbside {

template <typename T>
class RuntimeGenericPool {
public:
    RuntimeGenericPool(engine::Prefab prefab, int maxCount, engine::Transform* parent)
        : prefab(std::move(prefab)), maxCount(std::max(maxCount, 0)), parent(parent) {}
    RuntimeGenericPool(const RuntimeGenericPool&) = delete;
    RuntimeGenericPool& operator=(const RuntimeGenericPool&) = delete;
    ~RuntimeGenericPool() = default;  // clones belong to the scene; Clear destroys them

    // An inactive clone's component, activated; a new clone while fewer than maxCount exist;
    // otherwise null. Destroyed clones are dropped and no longer count.
    T* GetPooledComponent(bool activateObject = true) {
        std::erase_if(entries, [](const Entry& e) { return !e.object.Get() || e.object->IsDestroyRequested(); });
        for (Entry& e : entries) {
            if (e.object->activeSelf()) continue;
            if (T* component = e.component.Get()) return Activate(e.object.Get(), component, activateObject);
        }
        if (static_cast<int>(entries.size()) >= maxCount) return nullptr;
        return AddClone(activateObject);
    }
    void ReturnToPoolEverything() {
        for (Entry& e : entries)
            if (engine::GameObject* o = e.object.Get()) o->SetActive(false);
    }
    void Clear() {
        for (Entry& e : entries) engine::Destroy(e.object.Get());
        entries.clear();
    }
    int Count() const { return static_cast<int>(entries.size()); }
    int MaxCount() const { return maxCount; }

private:
    struct Entry {
        engine::Weak<engine::GameObject> object;
        engine::Weak<T> component;
    };

    static T* Activate(engine::GameObject* object, T* component, bool activateObject) {
        object->SetActive(activateObject);
        return component;
    }
    T* AddClone(bool activateObject) {
        engine::GameObject* clone = engine::Instantiate(prefab, parent.Get());
        if (!clone) return nullptr;
        T* component = clone->GetComponent<T>();
        if (!component) {
            engine::Log::Error("[PoolManager] Pool object {0} has no component of the pool's type", clone->name());
            engine::Destroy(clone);
            return nullptr;
        }
        entries.push_back({clone, component});
        return Activate(clone, component, activateObject);
    }

    engine::Prefab prefab;
    int maxCount;
    engine::Weak<engine::Transform> parent;
    std::vector<Entry> entries;
};

}  // namespace curbside
