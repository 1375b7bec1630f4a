/*
 * Records which changes a taken clone should receive. Each placement setter stores a value and
 * raises its flag, and Pool::SetupPooledObject applies just the flagged ones, so an untouched
 * field leaves the clone as it was.
 */
#include "core/pool/PooledObjectSettings.h"

namespace curbside {

// Has no flag, because the active state is set on every take.
PooledObjectSettings& PooledObjectSettings::SetActivate(bool value) {
    activate = value;
    return *this;
}

PooledObjectSettings& PooledObjectSettings::SetPosition(const glm::vec3& value) {
    position = value;
    applyPosition = true;
    return *this;
}

PooledObjectSettings& PooledObjectSettings::SetLocalPosition(const glm::vec3& value) {
    localPosition = value;
    applyLocalPosition = true;
    return *this;
}

PooledObjectSettings& PooledObjectSettings::SetEulerRotation(const glm::vec3& value) {
    eulerRotation = value;
    applyEulerRotation = true;
    return *this;
}

PooledObjectSettings& PooledObjectSettings::SetLocalEulerRotation(const glm::vec3& value) {
    localEulerRotation = value;
    applyLocalEulerRotation = true;
    return *this;
}

// Applied after both Euler forms, so it overrides them; a local rotation in turn overrides this
// one.
PooledObjectSettings& PooledObjectSettings::SetRotation(const glm::quat& value) {
    rotation = value;
    applyRotation = true;
    return *this;
}

PooledObjectSettings& PooledObjectSettings::SetLocalRotation(const glm::quat& value) {
    localRotation = value;
    applyLocalRotation = true;
    return *this;
}

PooledObjectSettings& PooledObjectSettings::SetLocalScale(const glm::vec3& value) {
    localScale = value;
    applyLocalScale = true;
    return *this;
}

// Scales evenly: 2 becomes (2, 2, 2).
PooledObjectSettings& PooledObjectSettings::SetLocalScale(float value) {
    return SetLocalScale(glm::vec3(value));
}

// The separate flag tells a requested null parent from no request.
PooledObjectSettings& PooledObjectSettings::SetParrent(engine::Transform* value) {
    parrent = value;
    applyParrent = true;
    return *this;
}

}  // namespace curbside
