#pragma once
// A component lives on exactly one game object, which owns it.

#include "engine/Object.h"

#include <string>

namespace engine {

class Behaviour;
class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& name() const;

    template <typename T>
    T* GetComponent() const;

    // This component as a behaviour, or null; known from its construction, so the activity and
    // destruction walks need no casts.
    Behaviour* AsBehaviour() const { return behaviour; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Behaviour;
    GameObject* owner = nullptr;
    Behaviour* behaviour = nullptr;
};

}  // namespace engine
