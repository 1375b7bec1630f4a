#pragma once
// A shape that ray casts can hit. Every live collider is in one list, which Physics walks; a
// collider leaves it when it is destroyed.

#include "engine/Component.h"
#include "engine/Ray.h"

#include <vector>

namespace engine {

struct RaycastHit;

class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value) { enabledFlag = value; }

    // Whether the ray meets this shape within maxDistance, whatever the collider's or its
    // object's state; fills hit (distance along the ray, world point and normal) when it does.
    // A ray that starts inside the shape hits it at distance 0, with the normal facing back
    // along the ray.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

    // Enabled, and on an object that is active in the hierarchy and not about to be destroyed.
    bool IsCastable() const;

    static const std::vector<Collider*>& All();  // creation order
    static void ResetStatics();

protected:
    Collider();

private:
    bool enabledFlag = true;
};

}  // namespace engine
