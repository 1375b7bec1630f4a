/*
 * Casts a ray against the castable colliders in list order, with Raycast keeping only the nearest
 * hit and RaycastAll collecting and sorting them all.
 */
#include "engine/Physics.h"

#include "engine/Collider.h"

#include <algorithm>

namespace engine {

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    RaycastHit best;
    bool found = false;
    float limit = maxDistance;
    for (const Collider* c : Collider::All()) {
        if (!c->IsCastable()) continue;
        RaycastHit candidate;
        if (c->Raycast(ray, candidate, limit) && (!found || candidate.distance < best.distance)) {
            best = candidate;
            found = true;
            // After a hit at distance 5, later colliders are asked only up to 5. The strict
            // comparison above keeps the earlier collider when distances are equal.
            limit = candidate.distance;
        }
    }
    if (found) hit = best;
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    for (const Collider* c : Collider::All()) {
        RaycastHit candidate;
        if (c->IsCastable() && c->Raycast(ray, candidate, maxDistance)) hits.push_back(candidate);
    }
    // A stable sort leaves hits at equal distance in collider list order, which agrees with the
    // tie rule of Raycast.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine
