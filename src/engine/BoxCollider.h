#pragma once
// An oriented box: center and size in the object's local space, so the object's rotation and
// scale (its parents' too) turn and stretch it.

#include "engine/Collider.h"

#include <glm/vec3.hpp>

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // full extent along each local axis; the sign is ignored

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

}  // namespace engine
