#pragma once
// A template: a named builder that makes a fresh object tree. Cloning a template runs it.

#include "engine/GameObject.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace engine {

class Prefab {
public:
    // Builds the tree under parent (may be null) and returns its root.
    using Builder = std::function<GameObject*(Transform* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : prefabName(std::move(name)), build(std::move(builder)) {}

    const std::string& name() const { return prefabName; }
    bool IsValid() const { return static_cast<bool>(build); }
    explicit operator bool() const { return IsValid(); }
    bool operator==(const Prefab& other) const { return prefabName == other.prefabName; }

private:
    friend GameObject* Instantiate(const Prefab&, Transform*);
    std::string prefabName;
    Builder build;
};

// Clones the template; the root is named after the template. Null for an empty template.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
