#pragma once
// How a taken clone is prepared. Each value is applied only when its flag is up; every setter
// raises its flag. Pool::SetupPooledObject applies them in the order the fields are declared.

#include "engine/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace curbside {

struct PooledObjectSettings {
    bool activate = true;
    // Busy means active including the parents, instead of active by the clone's own flag.
    bool useActiveOnHierarchy = false;

    glm::vec3 position{0.0f};
    bool applyPosition = false;
    glm::vec3 localPosition{0.0f};
    bool applyLocalPosition = false;
    glm::vec3 eulerRotation{0.0f};
    bool applyEulerRotation = false;
    glm::vec3 localEulerRotation{0.0f};
    bool applyLocalEulerRotation = false;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool applyRotation = false;
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool applyLocalRotation = false;
    glm::vec3 localScale{1.0f};
    bool applyLocalScale = false;
    // Only used for the call it is passed to: the settings do not keep the parent alive.
    engine::Transform* parrent = nullptr;
    bool applyParrent = false;

    PooledObjectSettings() = default;
    explicit PooledObjectSettings(bool activate, bool useActiveOnHierarchy = false)
        : activate(activate), useActiveOnHierarchy(useActiveOnHierarchy) {}

    PooledObjectSettings& SetActivate(bool value);
    PooledObjectSettings& SetPosition(const glm::vec3& value);
    PooledObjectSettings& SetLocalPosition(const glm::vec3& value);
    PooledObjectSettings& SetEulerRotation(const glm::vec3& value);
    PooledObjectSettings& SetLocalEulerRotation(const glm::vec3& value);
    PooledObjectSettings& SetRotation(const glm::quat& value);
    PooledObjectSettings& SetLocalRotation(const glm::quat& value);
    PooledObjectSettings& SetLocalScale(const glm::vec3& value);
    PooledObjectSettings& SetLocalScale(float value);
    PooledObjectSettings& SetParrent(engine::Transform* value);
};

}  // namespace curbside
