/*
 * Checks the camera's conversions between world, viewport and screen against formulas worked out
 * from the lens, along with its matrices, its aspect and the choice of the main camera. The
 * geometric tests go through ForEveryRig, which crosses four poses, three screen setups and four
 * lenses into 48 rigs, each in a Runtime of its own. MakeCamera sets the static screen size and
 * builds the camera, and the check receives the rig with a label that its failures print. The
 * remaining tests create a Runtime first and then add their cameras directly.
 */
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {
struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
};
const Pose POSES[] = {
    {"level at the origin", {0, 0, 0}, {0, 0, 0}},
    {"tilted down over a board", {0, 14, -9}, {55, 0, 0}},
    {"turned and rolled", {3, -2, 5}, {20, 135, 15}},
    {"straight down", {0, 20, 0}, {90, 0, 0}},
};

// The screen and the aspect are set apart on purpose: with 540 by 960 and no override the aspect
// is 0.5625, while the last entry keeps those pixels but projects at 16:9, so horizontal and
// vertical scales differ.
struct ScreenSetup {
    const char* name;
    int width, height;
    float aspectOverride;  // 0: follow the screen
};
const ScreenSetup SCREENS[] = {
    {"portrait phone", 540, 960, 0},
    {"square", 1080, 1080, 0},
    {"wide preview texture", 540, 960, 16.0f / 9.0f},
};

// Both sizes are filled in for each lens, but the projection decides which one counts: the field
// of view is a vertical angle in degrees, and the orthographic size is half the visible height, so
// 5 shows 10 units from bottom to top.
struct Lens {
    const char* name;
    Camera::Projection projection;
    float fieldOfView, orthographicSize, nearPlane;
};
const Lens LENSES[] = {
    {"perspective 60", Camera::Projection::Perspective, 60, 5, 0.3f},
    {"perspective 35, far near plane", Camera::Projection::Perspective, 35, 5, 2.0f},
    {"orthographic 5", Camera::Projection::Orthographic, 60, 5, 0.3f},
    {"orthographic 12", Camera::Projection::Orthographic, 60, 12, 0.3f},
};

// Points in front of the camera, in its own space (x right, y up, z depth).
const glm::vec3 CAMERA_SPACE_POINTS[] = {{0, 0, 5}, {1, -2, 10}, {-3, 1.5f, 7}, {0.2f, 0.1f, 0.8f}, {4, 3, 30}};

// Borrowed pointers: the runtime owns the objects, so a rig is valid only while the Runtime it was
// made under is alive.
struct Rig {
    Camera* camera;
    Transform* transform;
};

Rig MakeCamera(const Pose& pose, const ScreenSetup& screen, const Lens& lens) {
    Screen::SetSize(screen.width, screen.height);
    GameObject* o = GameObject::Create("Camera");
    o->transform()->SetPosition(pose.position);
    o->transform()->SetEulerAngles(pose.euler);
    auto* c = o->AddComponent<Camera>();
    c->projection = lens.projection;
    c->fieldOfView = lens.fieldOfView;
    c->orthographicSize = lens.orthographicSize;
    c->nearClipPlane = lens.nearPlane;
    // Zero must not reach SetAspect, which rejects it with a log message and leaves the aspect as
    // it was.
    if (screen.aspectOverride > 0) c->SetAspect(screen.aspectOverride);
    return {c, o->transform()};
}

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Removes the part of v that runs along the ray and measures what is left, which needs a direction
// of length 1. From the origin along (0,0,1), the point (3,4,10) leaves (3,4,0) and a distance of
// 5. The line is endless both ways, so a point behind the origin can also give 0.
float DistanceToLine(const Ray& ray, glm::vec3 p) {
    glm::vec3 v = p - ray.origin;
    return glm::length(v - ray.direction * glm::dot(v, ray.direction));
}

// Where a camera-space point lands on the screen, worked out from the lens alone.
glm::vec2 ExpectedNdc(const Camera& c, glm::vec3 local) {
    // Depth plays no part here. With size 5 and aspect 0.5625, the point (1,-2,10) lands at
    // 1/2.8125 = 0.356 and -2/5 = -0.4.
    if (c.projection == Camera::Projection::Orthographic)
        return {local.x / (c.orthographicSize * c.aspect()), local.y / c.orthographicSize};
    // Half the visible height at depth 1, which grows in proportion to depth. For 60 degrees it is
    // 0.577, so with aspect 1 the point (1,-2,10) lands at (0.173, -0.346).
    const float t = std::tan(glm::radians(c.fieldOfView) / 2);
    return {local.x / (local.z * t * c.aspect()), local.y / (local.z * t)};
}

template <typename Check>
void ForEveryRig(Check check) {
    for (const Pose& pose : POSES)
        for (const ScreenSetup& screen : SCREENS)
            for (const Lens& lens : LENSES) {
                // Built inside the innermost loop so that the previous rig's camera is gone before
                // the next one is made. It has to exist before MakeCamera creates an object.
                Runtime rt;
                Rig rig = MakeCamera(pose, screen, lens);
                check(rig, std::string(pose.name) + " / " + screen.name + " / " + lens.name);
            }
}
}  // namespace

// Sends each point from world to screen and back, then checks that the ray through its pixel meets
// it again. The expected pixel comes from ExpectedNdc, so an error shared by the forward and the
// backward conversion would still show.
TEST(Camera, WorldToScreenAndBackRoundTripsAndTheTapRayPassesThroughThePoint) {
    ForEveryRig([](Rig rig, const std::string& setup) {
        const Camera& c = *rig.camera;
        const Transform& t = *rig.transform;
        for (glm::vec3 local : CAMERA_SPACE_POINTS) {
            const glm::vec3 world = t.position() + t.rotation() * local;
            const std::string what = setup + " at depth " + std::to_string(local.z);

            const glm::vec3 screen = c.WorldToScreenPoint(world);
            // The z of a screen point is the depth along the camera's forward axis, not the
            // straight distance from the eye; the way back relies on it.
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << what;
            const glm::vec2 ndc = ExpectedNdc(c, local);
            // Stretches -1..1 to 0..pixels. On a 1080 wide screen an x of 0.173 becomes 1.173 / 2
            // * 1080, about 633. The y line has no flip, so screen y grows upwards from the bottom
            // edge.
            EXPECT_NEAR(screen.x, (ndc.x + 1) / 2 * c.pixelWidth(), 0.05f) << what;
            EXPECT_NEAR(screen.y, (ndc.y + 1) / 2 * c.pixelHeight(), 0.05f) << what;
            const glm::vec3 viewport = c.WorldToViewportPoint(world);
            EXPECT_NEAR(viewport.x * c.pixelWidth(), screen.x, 1e-2f) << what;
            EXPECT_NEAR(viewport.y * c.pixelHeight(), screen.y, 1e-2f) << what;

            ExpectNear(c.ScreenToWorldPoint(screen), world, 2e-3f, what);
            ExpectNear(c.ViewportToWorldPoint(viewport), world, 2e-3f, what);

            // The depth is dropped here, so the ray has to find the point from x and y alone.
            const Ray ray = c.ScreenPointToRay(glm::vec2(screen));
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f) << what;
            EXPECT_LT(DistanceToLine(ray, world), 2e-3f) << what;
            // The ray starts on the near plane, so a point nearer than that lies behind its
            // origin. This happens for the point at depth 0.8 with the near plane at 2.0; it is
            // still on the line, but the forward check would fail.
            if (local.z > c.nearClipPlane) {
                EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0.0f) << what;
            }
            // Projecting onto forward measures the origin's depth, which must equal the near plane
            // even for rays that leave at a slant. The plain distance from the eye would be larger
            // for those.
            EXPECT_NEAR(glm::dot(ray.origin - t.position(), t.forward()), c.nearClipPlane, 1e-3f) << what;
            // Orthographic rays are parallel, so the pixel shifts the origin and leaves the
            // direction alone.
            if (c.projection == Camera::Projection::Orthographic) ExpectNear(ray.direction, t.forward(), 1e-5f, what);

            const Ray viaViewport = c.ViewportPointToRay(glm::vec2(viewport));
            ExpectNear(viaViewport.origin, ray.origin, 1e-3f, what);
            ExpectNear(viaViewport.direction, ray.direction, 1e-4f, what);
        }
    });
}

// The middle of the screen is the one pixel whose ray does not depend on lens or aspect. On 540 by
// 960 it is (270,480), and a point 12 units ahead must come back there with a depth of 12.
TEST(Camera, TheScreenCentreLooksAlongForward) {
    ForEveryRig([](Rig rig, const std::string& setup) {
        const Camera& c = *rig.camera;
        const Transform& t = *rig.transform;
        const glm::vec2 centre(c.pixelWidth() / 2.0f, c.pixelHeight() / 2.0f);
        const Ray ray = c.ScreenPointToRay(centre);
        ExpectNear(ray.direction, t.forward(), 1e-5f, setup);
        ExpectNear(ray.origin, t.position() + t.forward() * c.nearClipPlane, 1e-4f, setup);
        const glm::vec3 ahead = c.WorldToScreenPoint(t.position() + t.forward() * 12.0f);
        ExpectNear(ahead, glm::vec3(centre, 12.0f), 1e-2f, setup);
    });
}

// Steps one unit along the camera's own right and up axes from a point ahead and expects movement
// on a single viewport axis. This catches a mirrored or rolled image, which a round trip alone
// would let through.
TEST(Camera, RightGoesToScreenRightAndUpToScreenTopAsALeftHandedLookAt) {
    ForEveryRig([](Rig rig, const std::string& setup) {
        const Camera& c = *rig.camera;
        const Transform& t = *rig.transform;
        const glm::vec3 ahead = t.position() + t.forward() * 10.0f;
        const glm::vec3 toRight = c.WorldToViewportPoint(ahead + t.right());
        const glm::vec3 toTop = c.WorldToViewportPoint(ahead + t.up());
        EXPECT_GT(toRight.x, 0.5f) << setup;
        EXPECT_NEAR(toRight.y, 0.5f, 1e-5f) << setup;
        EXPECT_GT(toTop.y, 0.5f) << setup;
        EXPECT_NEAR(toTop.x, 0.5f, 1e-5f) << setup;

        // Uses the camera's own up axis instead of the world's: in the pose that looks straight
        // down, forward is parallel to world up, and a look-at built from those two has no defined
        // side axis.
        const glm::mat4 lookAt = glm::lookAtLH(t.position(), ahead, t.up());
        const glm::mat4 view = c.worldToCameraMatrix();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(view[col][row], lookAt[col][row], 1e-4f) << setup;
    });
}

TEST(Camera, TheProjectionMapsTheFrustumOntoOpenGlClipSpace) {
    ForEveryRig([](Rig rig, const std::string& setup) {
        const Camera& c = *rig.camera;
        const glm::mat4 m = c.projectionMatrix();
        // Applies the projection to a camera-space point with positive z in front, then divides by
        // w to get from clip space to the -1..1 cube. No view matrix is involved, so the pose has
        // no influence on the result.
        auto ndc = [&](glm::vec3 local) {
            glm::vec4 clip = m * glm::vec4(local, 1);
            return glm::vec3(clip) / clip.w;
        };
        const bool perspective = c.projection == Camera::Projection::Perspective;
        for (float depth : {c.nearClipPlane, c.farClipPlane}) {
            // The top right corner of the frustum at this depth must land on (1,1). For 60 degrees
            // and depth 0.3 the half height is 0.3 * 0.577 = 0.173; the orthographic one is the
            // same at both planes.
            const float halfHeight =
                perspective ? depth * std::tan(glm::radians(c.fieldOfView) / 2) : c.orthographicSize;
            const glm::vec3 corner = ndc({halfHeight * c.aspect(), halfHeight, depth});
            EXPECT_NEAR(corner.x, 1.0f, 1e-4f) << setup;
            EXPECT_NEAR(corner.y, 1.0f, 1e-4f) << setup;
            // OpenGL's depth range runs from -1 at the near plane to 1 at the far plane, not from
            // 0 to 1.
            EXPECT_NEAR(corner.z, depth == c.nearClipPlane ? -1.0f : 1.0f, 1e-3f) << setup;
        }
    });
}

TEST(Camera, AspectFollowsTheScreenUnlessSet) {
    Runtime rt;
    Screen::SetSize(600, 1200);
    auto* c = GameObject::Create("Camera")->AddComponent<Camera>();
    EXPECT_FLOAT_EQ(c->aspect(), 0.5f);
    EXPECT_EQ(c->pixelWidth(), 600);
    EXPECT_EQ(c->pixelHeight(), 1200);
    c->SetAspect(2.0f);
    // A set aspect has to survive a resize; the new square screen would otherwise give 1.
    Screen::SetSize(300, 300);
    EXPECT_FLOAT_EQ(c->aspect(), 2.0f);
    {
        LogCapture log;
        // Zero, a negative value, NaN and infinity are each turned down with one message, and the
        // aspect of 2 set before stays in force.
        for (float bad : {0.0f, -1.0f, std::nanf(""), INFINITY}) c->SetAspect(bad);
        EXPECT_EQ(log.Count("[Camera]: Aspect"), 4);
    }
    EXPECT_FLOAT_EQ(c->aspect(), 2.0f);
    // The result is 300/300 = 1 and not the 0.5 of the first size, so resetting goes back to
    // following the current screen.
    c->ResetAspect();
    EXPECT_FLOAT_EQ(c->aspect(), 1.0f);
}

// The lens values are assigned directly with no check at that point, so the conversions must cope
// with them. A zero field of view or orthographic size would lead to a division by zero in the
// plain formulas, and a NaN would spread through them. The test asks for finite results, not for
// particular ones.
TEST(Camera, UnusableLensValuesGiveFiniteRays) {
    struct Case {
        const char* name;
        float fieldOfView, nearPlane, farPlane, orthographicSize;
        Camera::Projection projection;
    };
    const Case cases[] = {
        {"no field of view", 0, 0.3f, 1000, 5, Camera::Projection::Perspective},
        {"field of view past 180", 400, 0.3f, 1000, 5, Camera::Projection::Perspective},
        {"near plane behind the eye", 60, -1, 1000, 5, Camera::Projection::Perspective},
        {"far before near", 60, 10, 1, 5, Camera::Projection::Perspective},
        {"no orthographic size", 60, 0.3f, 1000, 0, Camera::Projection::Orthographic},
        {"not a number", std::nanf(""), std::nanf(""), std::nanf(""), std::nanf(""), Camera::Projection::Perspective},
    };
    for (const Case& k : cases) {
        Runtime rt;
        auto* c = GameObject::Create("Camera")->AddComponent<Camera>();
        c->projection = k.projection;
        c->fieldOfView = k.fieldOfView;
        c->nearClipPlane = k.nearPlane;
        c->farClipPlane = k.farPlane;
        c->orthographicSize = k.orthographicSize;
        const Ray ray = c->ScreenPointToRay({10, 20});
        const glm::vec3 screen = c->WorldToScreenPoint({1, 2, 3});
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(std::isfinite(ray.origin[i]) && std::isfinite(ray.direction[i])) << k.name;
            EXPECT_TRUE(std::isfinite(screen[i])) << k.name;
        }
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) EXPECT_TRUE(std::isfinite(c->projectionMatrix()[col][row])) << k.name;
    }
}

// Creation order decides which camera is the main one, and the three ways of being passed over are
// tried on the first three cameras: disabled, on an inactive object, and not marked as main.
TEST(Camera, MainIsTheFirstEnabledMainCameraOnAnActiveObject) {
    Runtime rt;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* off = GameObject::Create("Off")->AddComponent<Camera>();
    auto* hidden = GameObject::Create("Hidden")->AddComponent<Camera>();
    auto* preview = GameObject::Create("Preview")->AddComponent<Camera>();
    auto* game = GameObject::Create("Game")->AddComponent<Camera>();
    auto* later = GameObject::Create("Later")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), off);
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    preview->isMain = false;
    EXPECT_EQ(Camera::main(), game);

    Destroy(game->gameObject());
    EXPECT_EQ(Camera::main(), later) << "a camera about to be destroyed is no longer the main one";
    rt.Step(0.01);
    // Being passed over as main does not remove a camera from the list; only the destroyed one is
    // missing, and only after the step.
    EXPECT_EQ(Camera::All(), (std::vector<Camera*>{off, hidden, preview, later}));
    // Destroys the component and not its object. Three cameras remain, but none qualifies, so main
    // gives null instead of falling back to one of them.
    Destroy(later);
    rt.Step(0.01);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::All().size(), 3u);
}

TEST(Camera, ANewRuntimeStartsWithoutCameras) {
    {
        // The camera list is reached through static functions, so shutting this runtime down has
        // to empty it, or the next one would see pointers to destroyed cameras.
        Runtime rt;
        GameObject::Create("Camera")->AddComponent<Camera>();
    }
    Runtime rt;
    EXPECT_TRUE(Camera::All().empty());
    EXPECT_EQ(Camera::main(), nullptr);
}
