/*
 * Each collider adds itself on construction and erases itself on destruction; castability is
 * worked out at query time from the flag and the owner's state.
 */
#include "engine/Collider.h"

#include "engine/GameObject.h"
#include "engine/Statics.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_STATICS(Collider);

namespace {
std::vector<Collider*>& Colliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}
}  // namespace

Collider::Collider() {
    Colliders().push_back(this);
}

Collider::~Collider() {
    std::erase(Colliders(), this);
}

const std::vector<Collider*>& Collider::All() {
    return Colliders();
}

void Collider::ResetStatics() {
    Colliders().clear();
}

bool Collider::IsCastable() const {
    const GameObject* o = gameObject();
    // o is null from construction until a GameObject attaches the collider.
    return enabledFlag && o && o->activeInHierarchy() && !o->IsDestroyRequested();
}

}  // namespace engine
