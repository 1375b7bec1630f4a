/*
 * Converts points between world, viewport and pixel coordinates, and keeps the list from which
 * main() picks a camera. World to screen goes through the view and projection matrices; the way
 * back scales HalfExtent by depth and applies the transform, without inverting a matrix. Both
 * directions take their parameters from the same range-checked helpers, so they agree even when
 * the public fields hold unusable values. The pixel functions only scale by the screen size and
 * leave the rest to the viewport ones.
 */
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Transform.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_STATICS(Camera);

namespace {
constexpr float MIN_FIELD_OF_VIEW = 0.01f;
constexpr float MAX_FIELD_OF_VIEW = 179.0f;
constexpr float MIN_NEAR = 1e-4f;
constexpr float MIN_DEPTH_RANGE = 1e-3f;
constexpr float MIN_ORTHOGRAPHIC_SIZE = 1e-6f;
constexpr float MIN_W = 1e-12f;

// A local static is built on first use, so the list exists however early a camera is constructed.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    std::erase(Cameras(), this);
}

void Camera::ResetStatics() {
    // Only forgets the pointers, since the list does not own the cameras. One that outlives this
    // is no longer found by main(), and its destructor then erases nothing.
    Cameras().clear();
}

const std::vector<Camera*>& Camera::All() {
    return Cameras();
}

Camera* Camera::main() {
    for (Camera* c : Cameras()) {
        const GameObject* o = c->gameObject();
        if (c->isMain && c->enabled() && o && o->activeInHierarchy() && !o->IsDestroyRequested()) return c;
    }
    return nullptr;
}

float Camera::aspect() const {
    if (aspectOverride > 0.0f) return aspectOverride;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

void Camera::SetAspect(float value) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("[Camera]: Aspect {0} is not a positive number; kept {1}.", value, aspect());
        return;
    }
    aspectOverride = value;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::SafeFieldOfView() const {
    // std::clamp would let NaN through, so values that are not finite are replaced before it.
    if (!std::isfinite(fieldOfView)) return 60.0f;
    return std::clamp(fieldOfView, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
}

float Camera::SafeNear() const {
    // A perspective projection needs a near plane in front of the eye; an orthographic one may
    // start behind it, hence the very low limit.
    const float minimum = projection == Projection::Perspective ? MIN_NEAR : -1e9f;
    return std::isfinite(nearClipPlane) ? std::max(nearClipPlane, minimum) : 0.3f;
}

float Camera::SafeFar() const {
    const float n = SafeNear();
    const float f = std::isfinite(farClipPlane) ? farClipPlane : 1000.0f;
    // The projection divides by far minus near, so far is pushed beyond near: near 0.3 with far
    // 0.1 gives 0.301.
    return std::max(f, n + MIN_DEPTH_RANGE);
}

glm::vec2 Camera::HalfExtent() const {
    float halfHeight;
    if (projection == Projection::Perspective) {
        // Height per unit of depth: 60 degrees gives tan(30°), about 0.577, and with an aspect of
        // 2 the half width is about 1.155.
        halfHeight = std::tan(glm::radians(SafeFieldOfView()) * 0.5f);
    } else {
        halfHeight =
            std::isfinite(orthographicSize) ? std::max(std::fabs(orthographicSize), MIN_ORTHOGRAPHIC_SIZE) : 5.0f;
    }
    return {halfHeight * aspect(), halfHeight};
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    if (!t) return glm::mat4(1.0f);
    // The inverse of the camera's rotation and translation; this equals lookAtLH(eye, eye +
    // forward, up) and never degenerates when the camera looks straight down.
    glm::mat4 unrotate = glm::mat4_cast(glm::conjugate(t->rotation()));
    // glm::translate multiplies on the right, so a point is first moved by minus the position and
    // then unrotated.
    return glm::translate(unrotate, -t->position());
}

glm::mat4 Camera::projectionMatrix() const {
    if (projection == Projection::Perspective)
        return glm::perspectiveLH_NO(glm::radians(SafeFieldOfView()), aspect(), SafeNear(), SafeFar());
    glm::vec2 half = HalfExtent();
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, SafeNear(), SafeFar());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * eye;
    // A point in the eye's own plane has no screen position; keep the division finite.
    float w = clip.w;
    // The sign is kept, so a point just behind the eye stays on its own side of the division.
    if (std::fabs(w) < MIN_W) w = w < 0.0f ? -MIN_W : MIN_W;
    // The third component is the eye-space depth, not the clip depth, which is what
    // ViewportToWorldPoint expects back. It is negative for a point behind the camera.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, eye.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform* t = transform();
    if (!t) return glm::vec3(0.0f);
    glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    glm::vec2 half = HalfExtent();
    const float depth = viewport.z;
    // A perspective view widens with depth, an orthographic one does not. At depth 10, viewport
    // (1, 0.5) lies 10 * half.x to the right of the axis in perspective but just half.x in
    // orthographic.
    const float spread = projection == Projection::Perspective ? depth : 1.0f;
    glm::vec3 local(ndc.x * half.x * spread, ndc.y * half.y * spread, depth);
    return t->position() + t->rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    const Transform* t = transform();
    if (!t) return {};
    Ray ray;
    ray.origin = ViewportToWorldPoint({viewport, SafeNear()});
    if (projection == Projection::Orthographic) {
        ray.direction = t->forward();
    } else {
        glm::vec2 ndc = viewport * 2.0f - 1.0f;
        glm::vec2 half = HalfExtent();
        // The point at depth 1 in camera space, taken as a direction from the eye. The origin on
        // the near plane lies on the same line, so the ray passes through the requested point at
        // every depth.
        ray.direction = glm::normalize(t->rotation() * glm::vec3(ndc.x * half.x, ndc.y * half.y, 1.0f));
    }
    return ray;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight())});
}

}  // namespace engine
