/*
 * Builds game objects, spreads activity changes down the hierarchy and tears objects down.
 * Behaviour callbacks run in the middle of these walks and may change the very lists being walked,
 * which decides how the loops are written. Destroy only queues a request with the Runtime;
 * DestroyNow and RemoveComponentNow run the last callbacks and free the memory.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace engine {

GameObject::GameObject(std::string name) : objectName(std::move(name)), transformComponent(new Transform()) {
    // The transform is held apart from the components and never passes through Attach, so its
    // owner is set here.
    transformComponent->owner = this;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime* rt = Runtime::Current();
    assert(rt && "GameObject::Create needs a live Runtime");
    auto* object = new GameObject(std::move(name));
    object->sceneHandle = SceneManager::ActiveSceneHandle();
    rt->Register(object);
    if (parent) {
        object->transformComponent->SetParent(parent, false);
    }
    return object;
}

GameObject::~GameObject() {
    // Components go first (last added first), so that a behaviour's destructor still finds its
    // object and transform.
    while (!components.empty()) components.pop_back();
    transformComponent.reset();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before registration and notification, so a callback can already reach its
    // object. On an inactive object the behaviour is only registered; RefreshActivity notifies it
    // later.
    raw->owner = this;
    components.push_back(std::move(component));
    if (Behaviour* b = raw->AsBehaviour()) {
        Runtime::Current()->Register(b);
        if (activeInHierarchyFlag) b->NotifyActivity(true);
    }
}

void GameObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    RefreshActivity();
}

void GameObject::RefreshActivity() {
    Transform* parent = transformComponent->parent();
    // Only the direct parent is consulted, because its cached flag already covers its ancestors.
    // This holds as long as parents are refreshed before their children, as the walk below does.
    bool now = activeFlag && (!parent || parent->gameObject()->activeInHierarchyFlag);
    // Descendants depend on this flag alone, so when it is unchanged the whole subtree can be
    // skipped.
    if (now == activeInHierarchyFlag) return;
    activeInHierarchyFlag = now;
    Weak<GameObject> self(this);
    // Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (Behaviour* b = components[i]->AsBehaviour()) b->NotifyActivity(now);
        // self is tested first, since the flag cannot be read once the object is freed. If a
        // callback flipped the state, the nested call has already sent out the newer value, and
        // going on would send the old one after it.
        if (!self || activeInHierarchyFlag != now) return;  // a callback changed things again
    }
    // A callback may reparent or destroy children, so walk a snapshot; small families (the
    // usual case, and every pooled clone) are copied without touching the heap.
    const auto& children = transformComponent->Children();
    constexpr std::size_t INLINE_CHILDREN = 16;
    if (children.size() <= INLINE_CHILDREN) {
        std::array<Weak<GameObject>, INLINE_CHILDREN> snapshot;
        // children is the live list, so the count is fixed before any callback: with 3 children,
        // slots 0 to 2 are visited even if a fourth is added meanwhile.
        const std::size_t count = children.size();
        for (std::size_t i = 0; i < count; ++i) snapshot[i] = children[i]->gameObject();
        for (std::size_t i = 0; i < count && self; ++i)
            if (GameObject* child = snapshot[i].Get()) child->RefreshActivity();
        return;
    }
    std::vector<Weak<GameObject>> snapshot;
    snapshot.reserve(children.size());
    for (Transform* child : children) snapshot.emplace_back(child->gameObject());
    for (auto& w : snapshot) {
        if (!self) return;
        if (GameObject* child = w.Get()) child->RefreshActivity();
    }
}

void GameObject::RemoveComponentNow(Component* component) {
    Behaviour* b = component->AsBehaviour();
    if (b && !b->destroyed) {
        b->NotifyActivity(false);
        // Set before OnDestroy, so that a nested removal or destruction does not call it twice. A
        // behaviour that never awoke gets no OnDestroy.
        b->destroyed = true;
        if (b->awoken) b->OnDestroy();
    }
    // Looked up only after the callbacks, which may have changed the vector and made an earlier
    // iterator invalid.
    auto it = std::find_if(components.begin(), components.end(), [&](auto& c) { return c.get() == component; });
    if (it != components.end()) components.erase(it);
}

// Every behaviour here hears of the deactivation before the first OnDestroy runs; then the
// children go the same way, and the object is freed last.
void GameObject::DestroyNow() {
    Weak<GameObject> self(this);
    destroyRequested = true;
    // Children first are detached from this subtree's callbacks order: parent, then children.
    if (activeInHierarchyFlag) {
        for (std::size_t i = 0; i < components.size(); ++i)
            if (Behaviour* b = components[i]->AsBehaviour()) b->NotifyActivity(false);
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (Behaviour* b = components[i]->AsBehaviour(); b && !b->destroyed) {
            b->destroyed = true;
            if (b->awoken) b->OnDestroy();
        }
    }
    if (!self) return;
    // A copy, because each child takes itself out of this object's list as it is destroyed.
    auto children = transformComponent->Children();
    for (Transform* child : children) {
        Weak<GameObject> c(child->gameObject());
        if (c) c->DestroyNow();
    }
    if (!self) return;
    if (Transform* parent = transformComponent->parent()) parent->RemoveChild(transformComponent.get());
    // Must come before the delete, or the object list would hold a dangling pointer for Find to
    // read.
    Runtime::Current()->Unregister(this);
    delete this;
}

GameObject* GameObject::Find(std::string_view name) {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    for (GameObject* o : rt->objects)
        if (o->activeInHierarchyFlag && !o->destroyRequested && o->objectName == name) return o;
    return nullptr;
}

void Destroy(GameObject* object) {
    if (object && Runtime::Current()) Runtime::Current()->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || !Runtime::Current()) return;
    // Refused because the object uses its transform throughout without a null check.
    if (auto* t = dynamic_cast<Transform*>(component)) {
        Log::Error("[Engine]: a transform cannot be destroyed on its own; destroy its object");
        (void)t;
        return;
    }
    Runtime::Current()->QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Given a child, this marks the root of its tree; the descendants keep their own handles.
    Transform* root = object->transform()->root();
    root->gameObject()->sceneHandle = -1;
}

}  // namespace engine
