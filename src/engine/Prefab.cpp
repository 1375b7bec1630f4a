/*
 * Runs a prefab's build function, then settles the parent and name of the root it returns; the
 * second overload adds placement to the first.
 */
#include "engine/Prefab.h"

#include "engine/Log.h"

namespace engine {

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) {
        Log::Error("[Engine]: cannot instantiate an empty template");
        return nullptr;
    }
    GameObject* root = prefab.build(parent);
    if (!root) return nullptr;
    // The build function may leave its root under another parent, so it is moved only when the two
    // differ.
    if (root->transform()->parent() != parent) root->transform()->SetParent(parent, false);
    root->SetName(prefab.prefabName);
    return root;
}

GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    GameObject* root = Instantiate(prefab, parent);
    // Placed last, once the parent is settled; a null from a failed build is passed on.
    if (root) root->transform()->SetPositionAndRotation(position, rotation);
    return root;
}

}  // namespace engine
