#pragma once
// A named object in the scene with a transform and components. Game objects are made with
// GameObject::Create (or by running a Prefab) and freed by Destroy at the end of the frame.
// They belong to the Runtime; hold a Weak<GameObject> where the object may go away.

#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject final : public Object {
public:
    // Needs a live Runtime. The object starts active, under parent (or at the root).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }
    Transform* transform() const { return transformComponent.get(); }

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    void SetActive(bool value);

    // Adds a component; a Behaviour is awoken (and enabled) at once if the object is active in
    // the hierarchy.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
        auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<T, Transform>) {
            return transformComponent.get();
        } else {
            for (auto& c : components)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchyFlag) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transformComponent->Children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (Transform* t = transformComponent.get(); t; t = t->parent())
            if (T* c = t->gameObject()->template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // The first active object with this name anywhere in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);

    bool IsDestroyRequested() const { return destroyRequested; }
    int SceneHandle() const { return sceneHandle; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Behaviour;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject*);
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    void RefreshActivity();  // recomputes activeInHierarchy for this subtree and notifies
    void DestroyNow();       // OnDisable/OnDestroy for the subtree, then frees it
    void RemoveComponentNow(Component* component);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchyFlag) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transformComponent->Children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    std::string objectName;
    std::unique_ptr<Transform> transformComponent;
    std::vector<std::unique_ptr<Component>> components;
    bool activeFlag = true;
    bool activeInHierarchyFlag = true;
    bool destroyRequested = false;
    int sceneHandle = 0;
    std::uint32_t registryIndex = 0;  // position in the runtime's object list
};

// Destruction happens at the end of the current frame (children go with their parent).
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

template <typename T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

}  // namespace engine
