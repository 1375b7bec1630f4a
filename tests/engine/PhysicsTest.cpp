/*
 * Builds small scenes of box colliders and checks which box a ray meets, how far away, at what
 * point and with which normal. A test constructs a Runtime, makes boxes through MakeBox, casts a
 * ray and compares the filled RaycastHit with numbers worked out from the boxes' extents. The
 * Runtime has to exist before the first object. Loops that build a new scene per case construct a
 * new Runtime as well, so that boxes of the previous case cannot be hit.
 */
#include "AllocationCounter.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {
constexpr float INF = std::numeric_limits<float>::infinity();

// With default size and scale the box is one unit wide and reaches 0.5 to each side of its
// position. Position, angles and scale are local, so they are world values only while parent is
// null. Callers do not delete the returned pointer.
BoxCollider* MakeBox(const char* name, glm::vec3 position, Transform* parent = nullptr, glm::vec3 euler = {},
                     glm::vec3 scale = glm::vec3(1)) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalEulerAngles(euler);
    o->transform()->SetLocalScale(scale);
    return o->AddComponent<BoxCollider>();
}

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Normalising makes the ray's parameter equal to world distance. A zero direction cannot be
// normalised, so tests of zero and non-unit directions write the Ray out in braces instead.
Ray RayFrom(glm::vec3 origin, glm::vec3 direction) {
    return {origin, glm::normalize(direction)};
}
}  // namespace

TEST(Physics, RaycastHitsTheNearestOfTwoBoxesWhicheverWasMadeFirst) {
    // Both creation orders are tried, since a search that kept the first or the last box it met
    // would pass with one of them.
    for (bool nearFirst : {true, false}) {
        Runtime rt;
        BoxCollider* nearBox = nullptr;
        BoxCollider* farBox = nullptr;
        if (nearFirst) nearBox = MakeBox("near", {0, 0, 5});
        farBox = MakeBox("far", {0, 0, 10});
        if (!nearFirst) nearBox = MakeBox("near", {0, 0, 5});

        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(RayFrom({0, 0, 0}, {0, 0, 1}), hit)) << nearFirst;
        EXPECT_EQ(hit.collider, nearBox);
        EXPECT_EQ(hit.transform(), nearBox->transform());
        EXPECT_FLOAT_EQ(hit.distance, 4.5f);
        ExpectNear(hit.point, {0, 0, 4.5f}, 1e-5f, "near point");
        ExpectNear(hit.normal, {0, 0, -1}, 1e-5f, "near normal");

        // From the other side the far box comes first: its face is at z 10.5, and 20 - 10.5 = 9.5.
        // The reused hit must be overwritten.
        ASSERT_TRUE(Physics::Raycast(RayFrom({0, 0, 20}, {0, 0, -1}), hit));
        EXPECT_EQ(hit.collider, farBox);
        EXPECT_FLOAT_EQ(hit.distance, 9.5f);
        ExpectNear(hit.normal, {0, 0, 1}, 1e-5f, "far normal");
    }
}

TEST(Physics, BoxesTurnAndStretchWithTheirObjectAndItsParents) {
    Runtime rt;
    // The parent turns local x onto world -z and stretches it threefold: the unit box under it
    // spans x 4.5..5.5, y -0.5..0.5, z -1.5..1.5.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({5, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({3, 1, 1});
    BoxCollider* box = MakeBox("box", {0, 0, 0}, parent->transform());

    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        bool hits;
        float distance;
        glm::vec3 normal;
    };
    // Distances follow from the spans above, such as 10 - 1.5 = 8.5 along z. The diagonal ray
    // gains x and z equally: at x 4.5 it is at z -2, still outside, and it enters at z -1.5 with x
    // 5. That is 5 along both axes, hence 5 times the root of 2.
    const Case cases[] = {
        {"along z onto the stretched face", {5, 0, -10}, {0, 0, 1}, true, 8.5f, {0, 0, -1}},
        {"along z just past the thin side", {5.6f, 0, -10}, {0, 0, 1}, false, 0, {}},
        {"along x inside the stretch", {0, 0, 1.4f}, {1, 0, 0}, true, 4.5f, {-1, 0, 0}},
        {"along x just past the stretch", {0, 0, 1.6f}, {1, 0, 0}, false, 0, {}},
        {"down onto the top", {5, 10, 1}, {0, -1, 0}, true, 9.5f, {0, 1, 0}},
        {"back along -x", {10, 0, 0}, {-1, 0, 0}, true, 4.5f, {1, 0, 0}},
        {"diagonal, entering past the thin side", {0, 0, -6.5f}, {1, 0, 1}, true, std::sqrt(2.0f) * 5, {0, 0, -1}},
        {"pointing away", {5, 0, -10}, {0, 0, -1}, false, 0, {}},
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        const Ray ray = RayFrom(k.origin, k.direction);
        ASSERT_EQ(Physics::Raycast(ray, hit), k.hits) << k.name;
        if (!k.hits) continue;
        EXPECT_EQ(hit.collider, box) << k.name;
        EXPECT_NEAR(hit.distance, k.distance, 1e-4f) << k.name;
        ExpectNear(hit.point, ray.GetPoint(k.distance), 1e-4f, k.name);
        ExpectNear(hit.normal, k.normal, 1e-4f, k.name);
    }
}

// Whatever the transform chain (skew from a turned child under a stretched parent, mirroring,
// an offset centre), a hit lies on the box's surface, enters it there and faces the ray.
TEST(Physics, HitsLieOnTheSurfaceOfAnyTransformedBox) {
    struct Case {
        const char* name;
        glm::vec3 parentEuler, parentScale, childEuler, childScale, center, size;
    };
    // No scale or size here is zero, so the matrix below can be inverted. In the skewed case a
    // turned child sits under a parent scaled by 2, 1 and 0.5, which leaves the box's edges no
    // longer square to each other.
    const Case cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
        {"skewed", {10, 0, 0}, {2, 1, 0.5f}, {0, 45, 30}, {1, 1, 1}, {0, 0, 0}, {1, 2, 1}},
        {"mirrored", {0, 30, 0}, {-1, 1, 1}, {0, 0, 0}, {1, 1, -2}, {0.2f, 0, 0}, {1, 1, 1}},
        {"offset centre, negative size",
         {0, 0, 20},
         {1, 1, 1},
         {40, 10, 0},
         {0.5f, 3, 1},
         {1, -0.5f, 2},
         {-1, 0.5f, 2}},
    };
    // These lie well outside the boxes of the table. A start inside a box would be hit at distance
    // 0 and break the checks around the surface.
    const glm::vec3 origins[] = {{0, 0, -20}, {15, 3, 2}, {-7, -9, 4}, {2, 18, -3}, {-12, 1, 11}};
    for (const Case& k : cases) {
        Runtime rt;
        GameObject* parent = GameObject::Create("parent");
        parent->transform()->SetPosition({1, 2, 3});
        parent->transform()->SetEulerAngles(k.parentEuler);
        parent->transform()->SetLocalScale(k.parentScale);
        BoxCollider* box = MakeBox("box", {0.5f, 0, 0}, parent->transform(), k.childEuler, k.childScale);
        box->center = k.center;
        box->size = k.size;
        const glm::mat4 toWorld = box->transform()->localToWorldMatrix();
        const glm::mat4 toLocal = glm::inverse(toWorld);
        const glm::vec3 half = glm::abs(k.size) / 2.0f;
        // Maps a world point to box coordinates in which the faces sit at -1 and 1. With centre 1
        // and half extent 0.5, a local x of 1.5 becomes (1.5 - 1) / 0.5 = 1, on the face.
        auto local = [&](glm::vec3 world) { return (glm::vec3(toLocal * glm::vec4(world, 1)) - k.center) / half; };
        // The largest coordinate decides, because a point is inside only when it lies between all
        // three pairs of faces.
        auto insideness = [&](glm::vec3 world) {  // < 1 inside, 1 on the surface
            glm::vec3 l = glm::abs(local(world));
            return std::max({l.x, l.y, l.z});
        };
        const glm::vec3 middle = glm::vec3(toWorld * glm::vec4(k.center, 1));
        for (glm::vec3 origin : origins) {
            const std::string what = std::string(k.name) + " from " + std::to_string(origin.x);
            const Ray ray = RayFrom(origin, middle - origin);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(ray, hit)) << what;
            EXPECT_NEAR(insideness(hit.point), 1.0f, 1e-4f) << what;
            // Just before the hit the ray must be outside and just after it inside; an exit point
            // would give the reverse.
            EXPECT_GT(insideness(ray.GetPoint(hit.distance - 1e-2f)), 1.0f) << what;
            EXPECT_LT(insideness(ray.GetPoint(hit.distance + 1e-2f)), 1.0f) << what;
            EXPECT_NEAR(glm::length(hit.point - origin), hit.distance, 1e-4f) << what;
            EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-5f) << what;
            EXPECT_LT(glm::dot(hit.normal, ray.direction), 0.0f) << what;
            // The normal is square to the face: to both of the face's edges as they lie in the world.
            const glm::vec3 onFace = glm::abs(local(hit.point));
            const int faceAxis = onFace.x >= onFace.y && onFace.x >= onFace.z ? 0 : onFace.y >= onFace.z ? 1 : 2;
            for (int edge = 0; edge < 3; ++edge) {
                if (edge == faceAxis) continue;
                // A matrix column is one of the box's local axes as it lies in the world. The hit
                // face's own axis is skipped: under skew it need not be parallel to the normal,
                // while the other two run along the face.
                const glm::vec3 edgeDirection = glm::normalize(glm::vec3(toWorld[edge]));
                EXPECT_NEAR(glm::dot(hit.normal, edgeDirection), 0.0f, 1e-4f) << what << " edge " << edge;
            }
        }
    }
}

TEST(Physics, RaycastSkipsDisabledInactiveAndDoomedColliders) {
    struct Case {
        const char* name;
        void (*change)(BoxCollider* nearBox);
        bool nearHit;
    };
    const Case cases[] = {
        {"nothing changed", [](BoxCollider*) {}, true},
        {"collider disabled", [](BoxCollider* b) { b->SetEnabled(false); }, false},
        {"disabled and enabled again",
         [](BoxCollider* b) {
             b->SetEnabled(false);
             b->SetEnabled(true);
         },
         true},
        {"object inactive", [](BoxCollider* b) { b->gameObject()->SetActive(false); }, false},
        {"parent inactive", [](BoxCollider* b) { b->transform()->parent()->gameObject()->SetActive(false); }, false},
        {"object about to be destroyed", [](BoxCollider* b) { Destroy(b->gameObject()); }, false},
    };
    for (const Case& k : cases) {
        Runtime rt;
        GameObject* holder = GameObject::Create("holder");
        BoxCollider* nearBox = MakeBox("near", {0, 0, 5}, holder->transform());
        BoxCollider* farBox = MakeBox("far", {0, 0, 10});
        // No frame is stepped between the change and the cast, so the change has to count at once,
        // even for Destroy, which removes the object later.
        k.change(nearBox);
        const Ray ray = RayFrom({0, 0, 0}, {0, 0, 1});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray, hit)) << k.name;
        EXPECT_EQ(hit.collider, k.nearHit ? nearBox : farBox) << k.name;
        EXPECT_EQ(Physics::RaycastAll(ray).size(), k.nearHit ? 2u : 1u) << k.name;
    }
}

TEST(Physics, MaxDistanceBoundsTheHitAndAMissLeavesTheHitAlone) {
    struct Case {
        const char* name;
        float maxDistance;
        bool hits;
    };
    // The limit is inclusive: 4.5 reaches the face at 4.5 and 4.49 does not. Ordered comparisons
    // with not-a-number are false, so a check that only rejects distance > maxDistance would let
    // that case through.
    const Case cases[] = {
        {"no limit", INF, true},       {"exactly the distance", 4.5f, true}, {"just short", 4.49f, false},
        {"zero", 0.0f, false},         {"negative", -1.0f, false},           {"not a number", std::nanf(""), false},
        {"far beyond", 1000.0f, true},
    };
    Runtime rt;
    BoxCollider* box = MakeBox("box", {0, 0, 5});
    for (const Case& k : cases) {
        RaycastHit hit;
        // A distance no cast could produce, so finding it again shows that the miss wrote nothing.
        hit.distance = -7;
        EXPECT_EQ(Physics::Raycast(RayFrom({0, 0, 0}, {0, 0, 1}), hit, k.maxDistance), k.hits) << k.name;
        EXPECT_EQ(hit.collider, k.hits ? box : nullptr) << k.name;
        EXPECT_FLOAT_EQ(hit.distance, k.hits ? 4.5f : -7.0f) << k.name;
        EXPECT_EQ(Physics::RaycastAll(RayFrom({0, 0, 0}, {0, 0, 1}), k.maxDistance).size(), k.hits ? 1u : 0u) << k.name;
    }
    RaycastHit miss;
    EXPECT_FALSE(Physics::Raycast(RayFrom({3, 0, 0}, {0, 0, 1}), miss));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}, miss)) << "a ray without a direction hits nothing";
}

TEST(Physics, ARayStartingInsideABoxHitsItAtDistanceZero) {
    Runtime rt;
    BoxCollider* outer = MakeBox("outer", {0, 0, 0}, nullptr, {0, 0, 0}, {4, 4, 4});
    BoxCollider* ahead = MakeBox("ahead", {0, 0, 10});
    const Ray ray = RayFrom({0.5f, 0.5f, 0.5f}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, outer);
    EXPECT_EQ(hit.distance, 0.0f);
    // There is no entry face, so the start itself is the point and the reversed direction the
    // normal. Both are expected exactly, hence the tolerance of 0.
    ExpectNear(hit.point, ray.origin, 0, "point");
    ExpectNear(hit.normal, -ray.direction, 0, "normal");
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, outer);
    // The ray runs along x 0.5 and y 0.5, exactly on an edge of the box ahead, so touching an edge
    // counts as a hit.
    EXPECT_EQ(all[1].collider, ahead);
}

TEST(Physics, RaycastAllReturnsEveryHitNearestFirst) {
    Runtime rt;
    const float depths[] = {12, 3, 7, 20};  // made out of order on purpose
    std::vector<BoxCollider*> boxes;
    for (float z : depths) boxes.push_back(MakeBox("box", {0, 0, z}));
    MakeBox("aside", {5, 0, 9});
    // Leaves the depths 12, 3 and 7 in play: this box is now inactive, and the one at x 5 is
    // beside the ray.
    boxes[3]->gameObject()->SetActive(false);

    auto hits = Physics::RaycastAll(RayFrom({0, 0, 0}, {0, 0, 1}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, boxes[1]);
    EXPECT_EQ(hits[1].collider, boxes[2]);
    EXPECT_EQ(hits[2].collider, boxes[0]);
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_FLOAT_EQ(hits[i].distance, hits[i].point.z);
}

TEST(Physics, DistancesAreWorldUnitsEvenForADirectionNotOfUnitLength) {
    Runtime rt;
    MakeBox("box", {0, 0, 5});
    RaycastHit hit;
    // The direction is 10 long, so the raw ray parameter at the face is 0.45; the reported
    // distance has to be 4.5 all the same.
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 10}}, hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    ExpectNear(hit.point, {0, 0, 4.5f}, 1e-5f, "point");
}

TEST(Physics, AFlattenedBoxIsNeverHit) {
    Runtime rt;
    // A y scale of 0 makes the matrix impossible to invert. The ray runs within the flat box's own
    // plane, so it would meet the box if the flat shape counted.
    MakeBox("flat", {0, 0, 5}, nullptr, {}, {1, 0, 1});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(RayFrom({0, 0, 0}, {0, 0, 1}), hit));
}

TEST(Physics, RaycastAllocatesNothing) {
    Runtime rt;
    for (int i = 0; i < 64; ++i) MakeBox("box", {static_cast<float>(i % 8), 0, static_cast<float>(5 + i / 8)});
    RaycastHit hit;
    const Ray ray = RayFrom({0, 0, 0}, {0, 0, 1});
    // Opened after the scene and the ray are built, so only the casts are counted.
    allocation::Scope scope;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(scope.Count(), 0u);
}

TEST(Physics, DestroyedCollidersLeaveTheList) {
    Runtime rt;
    BoxCollider* a = MakeBox("a", {0, 0, 5});
    BoxCollider* b = MakeBox("b", {0, 0, 8});
    BoxCollider* c = MakeBox("c", {0, 0, 11});
    EXPECT_EQ(Collider::All(), (std::vector<Collider*>{a, b, c}));
    // One collider goes with its object, the other alone as a component. Both leave the list
    // during the step, and c stays.
    Destroy(a->gameObject());
    Destroy(b);
    rt.Step(0.01);
    EXPECT_EQ(Collider::All(), (std::vector<Collider*>{c}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(RayFrom({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, c);
}

TEST(Physics, ATapOnTheScreenPointOfABoxHitsThatBox) {
    Runtime rt;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0, 14, -9});
    cameraObject->transform()->SetEulerAngles({55, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    std::vector<BoxCollider*> cells;
    // Cells are 0.9 wide at a spacing of 1.1, leaving gaps of 0.2. Towards the farthest row the
    // view ray falls at about 45 degrees, so it passes the back edge of the cell in front at
    // height 1.15, above that cell's top at 1.
    for (int x = -2; x <= 2; ++x)
        for (int z = 0; z < 5; ++z)
            cells.push_back(MakeBox("cell", {x * 1.1f, 0.5f, z * 1.1f}, nullptr, {}, {0.9f, 1, 0.9f}));
    for (BoxCollider* cell : cells) {
        glm::vec3 screen = camera->WorldToScreenPoint(cell->transform()->position());
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(glm::vec2(screen)), hit));
        EXPECT_EQ(hit.collider, cell);
    }
}
