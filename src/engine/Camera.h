#pragma once
// A camera on a game object, looking along its transform's forward(). Camera space is
// left-handed like world space: x to the screen's right, y to its top, z (depth) forward.
// Projections follow OpenGL's clip space (depth -1..1). Everything here is arithmetic on the
// transform and the screen size, so it works headless.

#include "engine/Behaviour.h"
#include "engine/Ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

class Camera : public Behaviour {
public:
    enum class Projection { Perspective, Orthographic };

    Camera();
    ~Camera() override;

    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.75f, 0.9f, 1.0f, 1.0f};
    bool isMain = true;  // candidate for main()

    // The first camera, in creation order, that is enabled, has isMain on and sits on an object
    // active in the hierarchy and not about to be destroyed; null when there is none.
    static Camera* main();
    static const std::vector<Camera*>& All();  // every live camera, in creation order

    // Width over height: the screen's, unless SetAspect fixed it (a preview rendering into a
    // texture of its own). A value that is not positive and finite is refused with an error.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect() { aspectOverride = 0.0f; }
    int pixelWidth() const;
    int pixelHeight() const;

    glm::mat4 worldToCameraMatrix() const;  // the view; ignores the transform's scale
    glm::mat4 projectionMatrix() const;

    // x, y in pixels from the bottom-left corner; z is the depth along forward in world units.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;  // x, y in 0..1 on screen
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;   // z: depth along forward
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // Rays start on the near plane: from the eye through the point for a perspective camera,
    // parallel to forward for an orthographic one.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;

    static void ResetStatics();

private:
    // The projection's parameters with unusable values (a field of view of 0, a near plane
    // behind the eye) pulled back into range, so that a bad tween never produces NaNs.
    float SafeFieldOfView() const;
    float SafeNear() const;
    float SafeFar() const;
    // Half the view's extent at depth 1 (perspective) or at any depth (orthographic).
    glm::vec2 HalfExtent() const;

    float aspectOverride = 0.0f;  // 0: follow the screen
};

}  // namespace engine
