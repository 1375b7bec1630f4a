#pragma once
// Ray casts against the live colliders. Only colliders that are enabled, on objects active in
// the hierarchy and not about to be destroyed, take part. Distances are in world units along
// the ray; a ray whose direction is not unit length is normalised first. A ray that starts
// inside a collider hits it at distance 0, at its origin, with the normal facing back along it.

#include "engine/Ray.h"

#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit length, facing the ray's origin side
    float distance = 0.0f;

    Transform* transform() const;  // the hit collider's transform, or null
};

class Physics {
public:
    // The nearest hit within maxDistance (no limit by default); false when nothing is hit, and
    // hit is then left as it was. Ties go to the collider created first. Allocates nothing.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity());
    // Every hit within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace engine
