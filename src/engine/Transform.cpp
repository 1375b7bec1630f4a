/*
 * Keeps a pose relative to a parent and works out world values by recursing up the parent chain on
 * each call. Nothing is cached, so a moved parent shows in its descendants at the next read. World
 * setters convert their argument through the parent and store only local values. The parent
 * pointer and the parent's child list describe the same link, so SetParent and RemoveChild change
 * both.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// fmod keeps the sign, so -90 becomes 270. Values within 0.0001 of a full turn become 0, so
// rounding noise does not show as 359.99999.
float WrapDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

glm::quat Transform::EulerToQuaternion(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. QuaternionToEuler reads matrix elements that fit this order
    // alone, so the two must change together.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuaternionToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // For this rotation order the element equals -sin(x). Rounding can push it just past 1, where
    // asin would give NaN, hence the clamp.
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // looking straight up or down: put all the turn in y
        // Here cos(x) is almost 0, so the usual atan2 arguments vanish and only a combination of y
        // and z can be recovered. Angles (90, 50, 20) come back as (90, 30, 0).
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    // asin yields x from -90 to 90, so angles may return as another triple for the same rotation:
    // (120, 0, 0) becomes (60, 180, 180), and an x of -30 becomes 330.
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {WrapDegrees(d.x), WrapDegrees(d.y), WrapDegrees(d.z)};
}

glm::vec3 Transform::localEulerAngles() const { return QuaternionToEuler(localRot); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRot = EulerToQuaternion(degrees); }

glm::mat4 Transform::localToWorldMatrix() const {
    // Translation * rotation * scale written out rather than as two general products: the same
    // numbers for a fraction of the work, and the renderer asks for thousands a frame.
    glm::mat4 local = glm::mat4_cast(localRot);
    // Scaling the columns equals multiplying by a scale matrix on the right, so scale acts before
    // rotation.
    local[0] *= localScl.x;
    local[1] *= localScl.y;
    local[2] *= localScl.z;
    local[3] = glm::vec4(localPos, 1.0f);
    return parentTransform ? parentTransform->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    return parentTransform ? parentTransform->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPos = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * localRot : localRot;
}

void Transform::SetRotation(const glm::quat& world) {
    // Solves parent * local = world for local; normalizing stops rounding errors from building up.
    localRot = glm::normalize(parentTransform ? glm::inverse(parentTransform->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return QuaternionToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuaternion(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rot) {
    SetPosition(world);
    SetRotation(rot);
}

glm::vec3 Transform::lossyScale() const {
    return parentTransform ? parentTransform->lossyScale() * localScl : localScl;
}

// Point mapping walks the chain one translate-rotate-scale at a time instead of building and
// inverting 4x4 matrices: each level inverts exactly, and pooled objects placed every frame
// stay cheap.
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // Scale, then rotate, then translate; InverseTransformPoint must undo these in reverse order.
    glm::vec3 p = localPos + localRot * (localScl * local);
    return parentTransform ? parentTransform->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // The ancestors are undone first, from the root down, which brings the point into the parent's
    // space.
    glm::vec3 p = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    // The conjugate is the inverse only for a unit quaternion, which is why the rotation setters
    // normalize.
    glm::vec3 unrotated = glm::conjugate(localRot) * (p - localPos);
    // An axis with zero scale has no inverse; it yields 0 instead of infinity or NaN.
    for (int i = 0; i < 3; ++i) unrotated[i] = localScl[i] != 0.0f ? unrotated[i] / localScl[i] : 0.0f;
    return unrotated;
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 dir = worldPoint - position();
    // A point closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // When the view runs along up, their cross product nearly vanishes and cannot be normalized.
    // With the default up this happens on looking straight up or down, and +z stands in.
    if (std::fabs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // The operand order matters: y cross z gives +x, so looking along +z yields the identity
    // basis.
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 realUp = glm::cross(dir, right);
    glm::mat3 basis(right, realUp, dir);  // columns: local x, y, z in world space
    SetRotation(glm::quat_cast(basis));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before the links change, since it depends on the old parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    if (parentTransform) parentTransform->RemoveChild(this);
    parentTransform = newParent;
    if (newParent) newParent->children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // Dividing by the parent's scale keeps the world scale: 6 under a parent of 2 gives 3.
        // Where the parent's scale is 0, the world value is stored as it is.
        for (int i = 0; i < 3; ++i) localScl[i] = ps[i] != 0.0f ? worldScale[i] / ps[i] : worldScale[i];
    }
    // Activity in the hierarchy can depend on the ancestors, so it is refreshed once the new links
    // are in place.
    gameObject()->RefreshActivity();
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children.begin(), children.end(), child);
    if (it != children.end()) children.erase(it);
    child->parentTransform = nullptr;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    auto& sib = parentTransform->children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& sib = parentTransform->children;
    // This relies on the transform being in its parent's list. The index counts positions after
    // the removal: in A, B, C, moving A to 1 gives B, A, C.
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count is one past the last slot once this child is taken out; the clamp brings it back
    // to the end.
    if (parentTransform) SetSiblingIndex(parentTransform->childCount());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == ancestor) return true;
    return false;
}

// Consumes one name per pass and takes the first child that matches. It does not back up: if two
// children are called "a" and only the second holds "b", "a/b" finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform, and that counts as not found.
    return const_cast<Transform*>(at == this ? nullptr : at);
}

}  // namespace engine
