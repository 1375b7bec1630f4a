#pragma once
// A component lives on exactly one game object, which owns it.

#include "engine/Object.h"

#include <string>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& name() const;

    template <typename T>
    T* GetComponent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* owner = nullptr;
};

}  // namespace engine
