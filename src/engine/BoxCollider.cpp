#include "engine/BoxCollider.h"

#include "engine/Physics.h"
#include "engine/Transform.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {
constexpr float PARALLEL_EPSILON = 1e-12f;

struct SlabResult {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int axis = -1;          // the axis whose face the ray enters through; -1: none (starts inside)
    float faceSign = 0.0f;  // which of that axis's two faces
};

// Classic slab test in the box's local space; false when the ray's line misses the box.
bool IntersectSlabs(glm::vec3 o, glm::vec3 d, glm::vec3 lo, glm::vec3 hi, SlabResult& r) {
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < PARALLEL_EPSILON) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float enter = (lo[i] - o[i]) * inv;
        float exit = (hi[i] - o[i]) * inv;
        float sign = -1.0f;
        if (enter > exit) {
            std::swap(enter, exit);
            sign = 1.0f;
        }
        if (enter > r.enter) {
            r.enter = enter;
            r.axis = i;
            r.faceSign = sign;
        }
        r.exit = std::min(r.exit, exit);
        if (r.enter > r.exit) return false;
    }
    return true;
}
}  // namespace

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Transform* t = transform();
    const float length2 = glm::dot(ray.direction, ray.direction);
    if (!t || !(length2 > 0.0f) || !std::isfinite(length2) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 dir = ray.direction / std::sqrt(length2);

    const glm::mat4 toWorld = t->localToWorldMatrix();
    const float det = glm::determinant(glm::mat3(toWorld));
    if (det == 0.0f || !std::isfinite(det)) return false;  // flattened to nothing
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // The local direction keeps the world length's parameter: local o + s*d maps to world
    // origin + s*dir, so s is the world distance.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::mat3(toLocal) * dir;
    const glm::vec3 half = glm::abs(size) * 0.5f;

    SlabResult slabs;
    if (!IntersectSlabs(o, d, center - half, center + half, slabs) || slabs.exit < 0.0f) return false;
    const bool inside = slabs.axis < 0 || slabs.enter < 0.0f;
    const float distance = inside ? 0.0f : slabs.enter;
    if (distance > maxDistance) return false;

    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = distance;
    hit.point = ray.origin + dir * distance;
    if (inside) {
        hit.normal = -dir;
    } else {
        glm::vec3 localNormal(0.0f);
        localNormal[slabs.axis] = slabs.faceSign;
        hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
    }
    return true;
}

}  // namespace engine
