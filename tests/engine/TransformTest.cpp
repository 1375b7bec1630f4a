/*
 * Checks the engine's transform hierarchy: Euler angles in degrees to quaternions and back, local
 * poses composed into world ones, reparenting, sibling order, child lookup and aiming. Tests that
 * build objects declare a Runtime first and create every object while it is in scope; the Euler
 * round trip uses static conversions alone and needs none. Results are floating point, so vectors
 * are compared per component and rotations by the angle between them.
 */
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// The product is the rotation that leads from a to b. glm takes the angle from w, so it can reach
// 360: q and -q turn things alike yet measure about 360 here, and a match needs the same sign too.
float AngleBetween(glm::quat a, glm::quat b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }
}  // namespace

TEST(Transform, YawTurnsForwardTowardPositiveX) {
    Runtime rt;
    Transform* t = GameObject::Create("t")->transform();
    t->SetEulerAngles({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    t->SetEulerAngles({90, 0, 0});  // pitch: forward dips to -y
    ExpectNear(t->forward(), {0, -1, 0});
}

TEST(Transform, EulerAnglesRoundTripInEngineOrder) {
    // Every angle lies in 0 to 360 and no pitch sits at 90 or 270, where yaw and roll would merge.
    // That makes each triple unique, so it can be compared number by number: 350 has to come back
    // as 350, not -10.
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {80, 200, 300}, {0, 270, 0}, {30, 0, 179}};
    for (glm::vec3 e : cases) {
        glm::quat q = Transform::EulerToQuaternion(e);
        glm::vec3 back = Transform::QuaternionToEuler(q);
        EXPECT_LT(AngleBetween(q, Transform::EulerToQuaternion(back)), 0.01f) << e.x << "," << e.y << "," << e.z;
        ExpectNear(back, e, 0.01f);
    }
    // z is applied first, then x, then y.
    glm::quat composed = Transform::EulerToQuaternion({0, 30, 0}) * Transform::EulerToQuaternion({20, 0, 0}) *
                         Transform::EulerToQuaternion({0, 0, 10});
    EXPECT_LT(AngleBetween(composed, Transform::EulerToQuaternion({20, 30, 10})), 0.01f);
}

TEST(Transform, WorldAndLocalRoundTripUnderRotatedScaledParents) {
    Runtime rt;
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b", a)->transform();
    Transform* c = GameObject::Create("c", b)->transform();
    a->SetPosition({1, 2, 3});
    a->SetEulerAngles({0, 90, 0});
    a->SetLocalScale({2, 2, 2});
    // Doubled by a's scale this is (2, 0, 0), the yaw turns it to (0, 0, -2), and a's position
    // brings it to (1, 2, 1).
    b->SetLocalPosition({1, 0, 0});
    b->SetLocalEulerAngles({0, 0, 90});
    b->SetLocalScale({1, 3, 1});
    c->SetLocalPosition({0, 1, 0});

    // a maps local x to world -z (yaw 90), scaled by 2.
    ExpectNear(b->position(), {1, 2, 1});
    const glm::vec3 targets[] = {{0, 0, 0}, {5, -1, 2}, {-3, 4, 10}};
    for (glm::vec3 world : targets) {
        c->SetPosition(world);
        ExpectNear(c->position(), world);
        // Two independent checks of the local position just stored: b must carry it back to the
        // target, and the target must be the origin of c's own space.
        ExpectNear(b->TransformPoint(c->localPosition()), world);
        ExpectNear(c->InverseTransformPoint(world), {0, 0, 0});
    }
    // b's uneven scale shears the world matrix once c is turned, yet the world rotation must still
    // read back as it was set.
    glm::quat wanted = Transform::EulerToQuaternion({10, 20, 30});
    c->SetRotation(wanted);
    EXPECT_LT(AngleBetween(c->rotation(), wanted), 0.01f);
    ExpectNear(a->lossyScale(), {2, 2, 2});
    // Scales multiply down the chain: 2 * 1, 2 * 3, 2 * 1.
    ExpectNear(b->lossyScale(), {2, 6, 2});
}

TEST(Transform, TheWorldMatrixIsEachParentsTranslationRotationScaleInTurn) {
    struct Pose {
        glm::vec3 position, degrees, scale;
    };
    const Pose poses[][3] = {
        {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}},
        {{{1, 2, 3}, {0, 90, 0}, {2, 2, 2}}, {{1, 0, 0}, {0, 0, 90}, {1, 3, 1}}, {{0, 1, 0}, {10, 20, 30}, {1, 1, 1}}},
        {{{-4, 0.5f, 7}, {30, 0, 0}, {0.5f, 1, 2}},
         {{0, 0.2f, -1}, {90, 0, 0}, {1, 1, 0.25f}},
         {{3, 0, 0}, {0, 45, 10}, {0.4f, 1.2f, 0.4f}}},
    };
    for (const auto& chain : poses) {
        Runtime rt;
        Transform* parent = nullptr;
        glm::mat4 expected(1.0f);
        for (const Pose& pose : chain) {
            Transform* t = GameObject::Create("t", parent)->transform();
            t->SetLocalPosition(pose.position);
            t->SetLocalEulerAngles(pose.degrees);
            t->SetLocalScale(pose.scale);
            // The parent's product stays on the left, so a point meets the child's scale first and
            // the root's translation last. The rotation is read from the transform itself, so this
            // judges the composition, not the Euler conversion.
            expected = expected * glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(t->localRotation()) *
                       glm::scale(glm::mat4(1.0f), pose.scale);
            const glm::mat4 got = t->localToWorldMatrix();
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    EXPECT_NEAR(got[c][r], expected[c][r], 1e-5f) << "column " << c << " row " << r;
            ExpectNear(glm::vec3(got * glm::vec4(0.3f, -0.2f, 0.7f, 1.0f)), t->TransformPoint({0.3f, -0.2f, 0.7f}));
            parent = t;
        }
    }
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
    Runtime rt;
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 180, 0});
    parent->SetLocalScale({2, 2, 2});

    Transform* kept = GameObject::Create("kept")->transform();
    kept->SetPosition({1, 2, 3});
    kept->SetEulerAngles({0, 45, 0});
    // Keeping the world pose means new local values: position (4.5, 1, -1.5) and scale 0.5 under
    // this turned, doubled parent.
    kept->SetParent(parent, true);
    ExpectNear(kept->position(), {1, 2, 3});
    EXPECT_LT(AngleBetween(kept->rotation(), Transform::EulerToQuaternion({0, 45, 0})), 0.01f);
    ExpectNear(kept->lossyScale(), {1, 1, 1});

    Transform* local = GameObject::Create("local")->transform();
    local->SetPosition({1, 0, 0});
    local->SetParent(parent, false);
    ExpectNear(local->localPosition(), {1, 0, 0});
    ExpectNear(local->position(), {8, 0, 0});  // turned half round and doubled
}

TEST(Transform, SiblingOrderAndPathLookups) {
    Runtime rt;
    Transform* root = GameObject::Create("root")->transform();
    Transform* a = GameObject::Create("a", root)->transform();
    Transform* b = GameObject::Create("b", root)->transform();
    Transform* c = GameObject::Create("c", root)->transform();
    GameObject::Create("leaf", b);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    // The order goes from a, b, c to c, a, b, and the clamped move below makes it c, b, a.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), a);
    a->SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(root->GetChild(3), nullptr);
    EXPECT_EQ(root->Find("b/leaf")->gameObject()->name(), "leaf");
    EXPECT_EQ(root->Find("leaf"), nullptr);  // only direct children by a single name
    EXPECT_EQ(root->Find("b/none"), nullptr);
}

TEST(Transform, ParentingIntoOwnSubtreeIsRefused) {
    Runtime rt;
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b", a)->transform();
    // Accepting this would close a loop of parents, so both links must stay as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    Runtime rt;
    Transform* t = GameObject::Create("t")->transform();
    t->SetPosition({1, 1, 1});
    t->LookAt({1, 1, 5});
    ExpectNear(t->forward(), {0, 0, 1});
    // The target is now 3 along x from the object, and turning to it must add no roll.
    t->LookAt({4, 1, 1});
    ExpectNear(t->forward(), {1, 0, 0});
    ExpectNear(t->up(), {0, 1, 0});
}
