// Typed tweens on transforms: values along the way, final values and vanished targets.

#include "TweenFixture.h"

#include "core/tween/ActionTweenCase.h"
#include "core/tween/TransformTweenCaseTypes.h"
#include "core/tween/TransformTweenCases.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace tweentest {
namespace {

using curbside::Ease;
using curbside::TweenCase;
using engine::GameObject;
using engine::Transform;

// Compares each component on its own. A tolerance of 0 demands exact equality, which the tests use
// where a tween must land on its final value without rounding error. NaN fails at any tolerance.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f,
               const std::string& where = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << where;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << where;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << where;
}

// Returns the angle in radians between two rotations, as twice the arc cosine of their dot
// product. The absolute value makes q and -q count as equal, since they are the same rotation; the
// cap at 1 keeps rounding from pushing acos out of its range and giving NaN. Identity against a
// quarter turn has a dot product of about 0.707 and gives about 1.571.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return 2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)))));
}

// Puts a fresh object at (1, 2, 3) before each test. Tests that don't set a position themselves
// count on it, and their expected numbers are worked out from it.
class TransformTweenTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        object = GameObject::Create("Mover");
        t = object->transform();
        t->SetPosition(glm::vec3(1, 2, 3));
    }
    GameObject* object = nullptr;
    Transform* t = nullptr;
};

// One operation with the way to start it, the property to read back, and that property's value at
// half time and at the end.
struct SimpleCase {
    const char* name;
    std::function<TweenCase::Ptr(Transform*)> start;  // a one-second linear tween
    std::function<glm::vec3(Transform*)> read;
    glm::vec3 half;
    glm::vec3 final;
};

class SimpleTransformTweenTest : public TransformTweenTest, public ::testing::WithParamInterface<SimpleCase> {};

TEST_P(SimpleTransformTweenTest, IsHalfWayAtHalfTimeAndExactAtTheEnd) {
    const SimpleCase& c = GetParam();
    // The returned handle is dropped at once, so this also relies on a running tween staying alive
    // without its caller holding it.
    c.start(t);
    Frames(4);
    ExpectVec(c.read(t), c.half, 1e-4f, c.name);
    Frames(4);
    // The tolerance is a hundred times tighter than at half time, because the end must be the
    // requested value and not merely the last interpolated one.
    ExpectVec(c.read(t), c.final, 1e-6f, c.name);
    EXPECT_EQ(curbside::Tween::ActiveCount(curbside::UpdateMethod::Update), 0);
}

// This and the two readers below give SimpleCase::read plain functions to point at, one for each
// property the table checks.
glm::vec3 Pos(Transform* t) {
    return t->position();
}
glm::vec3 LocalPos(Transform* t) {
    return t->localPosition();
}
glm::vec3 Scl(Transform* t) {
    return t->localScale();
}

// Positions start at (1, 2, 3) and scales at 1, so half is the mean of start and goal: DOMove to
// (3, 2, 7) passes (2, 2, 5), and DOScaleX to 3 passes 2. One-axis cases also list the untouched
// axes, to catch a tween that disturbs them. The shake has zero amplitude, so it must not move the
// object at all.
INSTANTIATE_TEST_SUITE_P(
    Operations, SimpleTransformTweenTest,
    ::testing::Values(
        SimpleCase{"DOMove",
                   [](Transform* t) { return curbside::DOMove(t, glm::vec3(3, 2, 7), 1); },
                   Pos,
                   {2, 2, 5},
                   {3, 2, 7}},
        SimpleCase{"DOMoveX", [](Transform* t) { return curbside::DOMoveX(t, 5, 1); }, Pos, {3, 2, 3}, {5, 2, 3}},
        SimpleCase{"DOMoveY", [](Transform* t) { return curbside::DOMoveY(t, 0, 1); }, Pos, {1, 1, 3}, {1, 0, 3}},
        SimpleCase{"DOMoveZ", [](Transform* t) { return curbside::DOMoveZ(t, -1, 1); }, Pos, {1, 2, 1}, {1, 2, -1}},
        SimpleCase{"DOMoveXZ", [](Transform* t) { return curbside::DOMoveXZ(t, 3, 5, 1); }, Pos, {2, 2, 4}, {3, 2, 5}},
        SimpleCase{"DOLocalMove",
                   [](Transform* t) { return curbside::DOLocalMove(t, glm::vec3(1, 4, 3), 1); },
                   LocalPos,
                   {1, 3, 3},
                   {1, 4, 3}},
        SimpleCase{"DOLocalMoveX",
                   [](Transform* t) { return curbside::DOLocalMoveX(t, 3, 1); },
                   LocalPos,
                   {2, 2, 3},
                   {3, 2, 3}},
        SimpleCase{"DOLocalMoveY",
                   [](Transform* t) { return curbside::DOLocalMoveY(t, 4, 1); },
                   LocalPos,
                   {1, 3, 3},
                   {1, 4, 3}},
        SimpleCase{"DOLocalMoveZ",
                   [](Transform* t) { return curbside::DOLocalMoveZ(t, 5, 1); },
                   LocalPos,
                   {1, 2, 4},
                   {1, 2, 5}},
        SimpleCase{"DOScaleVector",
                   [](Transform* t) { return curbside::DOScale(t, glm::vec3(3, 1, 2), 1); },
                   Scl,
                   {2, 1, 1.5f},
                   {3, 1, 2}},
        SimpleCase{"DOScaleFloat",
                   [](Transform* t) { return curbside::DOScale(t, 0.0f, 1); },
                   Scl,
                   {0.5f, 0.5f, 0.5f},
                   {0, 0, 0}},
        SimpleCase{"DOScaleX", [](Transform* t) { return curbside::DOScaleX(t, 3, 1); }, Scl, {2, 1, 1}, {3, 1, 1}},
        SimpleCase{"DOScaleY", [](Transform* t) { return curbside::DOScaleY(t, 3, 1); }, Scl, {1, 2, 1}, {1, 3, 1}},
        SimpleCase{"DOScaleZ", [](Transform* t) { return curbside::DOScaleZ(t, 3, 1); }, Scl, {1, 1, 2}, {1, 1, 3}},
        SimpleCase{"DOShakeEndsWhereItStarted",
                   [](Transform* t) { return curbside::DOShake(t, 0.0f, 1); },
                   Pos,
                   {1, 2, 3},
                   {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// The parent stands at x = 10, so a local goal of 2 must show as 12 in world space. A tween that
// wrote world positions would end at 2.
TEST_F(TransformTweenTest, LocalMovesWorkInTheParentsSpace) {
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition(glm::vec3(10, 0, 0));
    t->SetParent(parent->transform(), false);
    t->SetLocalPosition(glm::vec3(0));
    curbside::DOLocalMoveX(t, 2, 1);
    Frames(8);
    ExpectVec(t->position(), {12, 0, 0});
}

// Two tweens share one position, each owning one axis. If either wrote back the other axes as they
// were at its start, it would cancel its partner. At half time x has gone from 1 to 3 and y from 2
// to 6, while z keeps its 3.
TEST_F(TransformTweenTest, OneAxisTweensReReadTheOtherAxesEveryStep) {
    curbside::DOMoveX(t, 5, 1);
    curbside::DOMoveY(t, 10, 1);
    Frames(4);
    ExpectVec(t->position(), {3, 6, 3});
    Frames(4);
    ExpectVec(t->position(), {5, 10, 3});
}

// The start stays fixed while the goal is read afresh at each step. Half way from z = 3 to 11 is
// 7; once the goal is at 19, the fifth frame gives 3 + 16 * 0.625 = 13, so the object jumps
// instead of easing over.
TEST_F(TransformTweenTest, MovingTowardAnObjectFollowsItsCurrentPosition) {
    auto* goal = GameObject::Create("Goal")->transform();
    goal->SetPosition(glm::vec3(1, 2, 11));
    curbside::DOMove(t, goal, 1);
    Frames(4);
    ExpectVec(t->position(), {1, 2, 7});
    goal->SetPosition(glm::vec3(1, 2, 19));  // start + (goal - start) * 0.625 from here on
    Frames(1);
    ExpectVec(t->position(), {1, 2, 13});
    Frames(3);
    ExpectVec(t->position(), {1, 2, 19});
}

// BackOut rises above 1 before it settles, so the peak passes the goal only if the eased progress
// is left unclamped. The last frame must still land on the goal.
TEST_F(TransformTweenTest, EasedTweensOvershootUnclamped) {
    t->SetPosition(glm::vec3(0));
    curbside::DOMoveX(t, 1, 1)->SetEasing(Ease::Type::BackOut);
    float highest = 0;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        highest = std::max(highest, t->position().x);
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_FLOAT_EQ(t->position().x, 1.0f);
}

TEST_F(TransformTweenTest, PushScaleFollowsItsTwoEasedPhases) {
    // All three are sums of powers of two, so the elapsed times are exact in float and the sixth
    // frame falls right on the border between the phases at 0.375.
    const float firstTime = 0.375f, secondTime = 0.125f, frame = 0.0625f;
    t->SetLocalScale(glm::vec3(0));
    bool done = false;
    curbside::DOPushScale(t, 1.1f, 1.0f, firstTime, secondTime, Ease::Type::CubicOut, Ease::Type::CubicIn)
        ->OnComplete([&] { done = true; });
    for (int k = 1; k <= 7; ++k) {
        runtime->Step(frame);
        float elapsed = frame * k;
        // The border belongs to the first phase, so frame 6 expects the full 1.1. Frame 7 is at
        // 0.4375, half way through the second phase.
        float expected =
            elapsed <= firstTime
                ? 1.1f * Ease::Interpolate(elapsed / firstTime, Ease::Type::CubicOut)
                : 1.1f + (1.0f - 1.1f) * Ease::Interpolate((elapsed - firstTime) / secondTime, Ease::Type::CubicIn);
        ExpectVec(t->localScale(), glm::vec3(expected), 1e-5f, "frame " + std::to_string(k));
        EXPECT_FALSE(done);
    }
    // The eighth step reaches 0.5, the sum of both phases. Only now may the listener run, and the
    // scale must be exactly 1.
    runtime->Step(frame);
    EXPECT_TRUE(done);
    ExpectVec(t->localScale(), glm::vec3(1.0f), 0);
}

// A first phase of zero length must not be divided by. The second phase starts from the first
// goal, 4, not from the object's scale of 2: half way to 1 is 2.5, where a start from 2 would give
// 1.5.
TEST_F(TransformTweenTest, PushScaleWithAnInstantFirstPhaseGoesStraightToTheSecond) {
    t->SetLocalScale(glm::vec3(2));
    curbside::DOPushScale(t, glm::vec3(4), glm::vec3(1), 0, 1);
    Frames(4);
    ExpectVec(t->localScale(), glm::vec3(2.5f));
}

TEST_F(TransformTweenTest, PingPongScaleGoesUpAndBackOnItsOwnClock) {
    curbside::DOPingPongScale(t, 1, 2, 1, Ease::Type::Linear, Ease::Type::Linear, 0.25f);
    // A delay of 0.25 takes exactly two frames and makes no progress, so the clock in the loop
    // below starts at zero after it.
    Frames(2);  // the delay
    ExpectVec(t->localScale(), glm::vec3(1));
    for (int k = 1; k <= 7; ++k) {
        Frames(1);
        float elapsed = 0.125f * k;
        // The one second is split evenly: up from 1 to 2 in the first half, back down in the
        // second. At 0.75 the scale is 2 - 0.25 / 0.5 = 1.5.
        float expected = elapsed <= 0.5f ? 1 + elapsed / 0.5f : 2 - (elapsed - 0.5f) / 0.5f;
        ExpectVec(t->localScale(), glm::vec3(expected), 1e-5f, "frame " + std::to_string(k));
    }
    Frames(1);
    ExpectVec(t->localScale(), glm::vec3(1), 0);
}

TEST_F(TransformTweenTest, PingPongScaleAlwaysRunsPerFrame) {
    auto tween = curbside::DOPingPongScale(t, 1, 2, 1);
    EXPECT_EQ(tween->GetUpdateMethod(), curbside::UpdateMethod::Update);
}

// Progress is shared out by distance, so the speed is the same on both legs. The legs measure 1
// and 2, a total of 3, and MaxStateValues holds the running share at the end of each leg: 1/3 and
// 1.
TEST_F(TransformTweenTest, PathSharesProgressOutByLength) {
    t->SetPosition(glm::vec3(0));
    const std::vector<glm::vec3> points{{1, 0, 0}, {1, 2, 0}};
    auto tween = curbside::DoPath(t, points, 1);
    auto* path = dynamic_cast<curbside::TransformTweenCases::Path*>(tween.get());
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->MaxStateValues().size(), 2u);
    EXPECT_FLOAT_EQ(path->MaxStateValues()[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(path->MaxStateValues()[1], 1.0f);
    for (int k = 1; k <= 7; ++k) {
        Frames(1);
        float s = 0.125f * k;
        // The object covers 3 units in all: at 0.25 it is at x = 0.75 on the first leg, and at
        // 0.375 it has turned the corner and is at y = 0.125.
        glm::vec3 expected = s < 1.0f / 3.0f ? glm::vec3(3 * s, 0, 0) : glm::vec3(1, 3 * s - 1, 0);
        ExpectVec(t->position(), expected, 1e-5f, "frame " + std::to_string(k));
    }
    Frames(1);
    ExpectVec(t->position(), points.back(), 0);
}

// A path with no length somewhere, where sharing progress out by length could divide zero by zero.
struct DegeneratePath {
    const char* name;
    std::vector<glm::vec3> points;
    glm::vec3 final;
};

class DegeneratePathTest : public TransformTweenTest, public ::testing::WithParamInterface<DegeneratePath> {};

TEST_P(DegeneratePathTest, NeverWritesNaNAndEndsSensibly) {
    t->SetPosition(glm::vec3(1, 1, 1));
    curbside::DoPath(t, GetParam().points, 0.5f);
    // The path lasts four frames; the fifth checks that nothing changes after the end.
    for (int k = 0; k < 5; ++k) {
        Frames(1);
        glm::vec3 p = t->position();
        // Stops at the first NaN, since one bad write would make the later checks meaningless.
        ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) << k;
    }
    ExpectVec(t->position(), GetParam().final, 0);
}

// An empty path and one whose points all equal the start leave the object where it stood. The
// repeated last point gives a final leg of zero length after a real one, and the end must still be
// (3, 1, 1).
INSTANTIATE_TEST_SUITE_P(Shapes, DegeneratePathTest,
                         ::testing::Values(DegeneratePath{"Empty", {}, {1, 1, 1}},
                                           DegeneratePath{"ZeroLength", {{1, 1, 1}, {1, 1, 1}}, {1, 1, 1}},
                                           DegeneratePath{
                                               "RepeatedPoint", {{1, 1, 1}, {3, 1, 1}, {3, 1, 1}}, {3, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweenTest, FollowChasesAtItsSpeedAndEndsOnTheTarget) {
    t->SetPosition(glm::vec3(0));
    auto* goal = GameObject::Create("Goal")->transform();
    goal->SetPosition(glm::vec3(10, 0, 0));
    int doneOn = 0;
    // Declared outside the loop because the listener reads it by reference, also for the step
    // after the loop, when it has reached 10.
    int frame = 0;
    curbside::DoFollow(t, goal, 4, 0.5f)->OnComplete([&] { doneOn = frame; });
    for (frame = 1; frame <= 9; ++frame) {
        // Speed 4 over 0.25 seconds is one unit a step, so the object's x equals the frame number.
        // After the ninth step it is still 1 away, outside the reach of 0.5.
        runtime->Step(0.25);
        ExpectVec(t->position(), {static_cast<float>(frame), 0, 0}, 1e-5f, std::to_string(frame));
    }
    EXPECT_EQ(doneOn, 0);
    goal->SetPosition(glm::vec3(10.25f, 0, 0));  // moves on; the chase lands within reach next step
    // The step goes to x = 10, which leaves 0.25, within reach. The follow then completes and puts
    // the object exactly on the goal instead of leaving it short.
    runtime->Step(0.25);
    EXPECT_EQ(doneOn, 10);
    ExpectVec(t->position(), goal->position(), 0);
}

// One frame at speed 100 could cover 12.5 units but the goal is 1 away. The step has to be cut to
// the distance left, or the object would swing past the goal and, with a reach of 0, might never
// arrive.
TEST_F(TransformTweenTest, FollowNeverOvershootsAFastChase) {
    t->SetPosition(glm::vec3(0));
    auto* goal = GameObject::Create("Goal")->transform();
    goal->SetPosition(glm::vec3(0, 0, 1));
    curbside::DoFollow(t, goal, 100, 0);
    Frames(1);
    ExpectVec(t->position(), {0, 0, 1}, 0);
    EXPECT_EQ(curbside::Tween::ActiveCount(curbside::UpdateMethod::Update), 0);  // arrived, completed, removed
}

// A tween on a mover, and which of the two objects is destroyed under it.
struct VanishCase {
    const char* name;
    bool destroyMover;  // else the object it moves toward goes
    std::function<TweenCase::Ptr(Transform* mover, Transform* goal)> start;
};

class VanishedTargetTest : public TransformTweenTest, public ::testing::WithParamInterface<VanishCase> {};

TEST_P(VanishedTargetTest, StopsWithoutWritingOrCallingListeners) {
    auto* goal = GameObject::Create("Goal")->transform();
    goal->SetPosition(glm::vec3(9, 9, 9));
    bool listened = false;
    GetParam().start(t, goal)->OnComplete([&] { listened = true; });
    Frames(1);
    // Destruction is deferred, so one more frame has to run before the object is really gone and
    // the position may be sampled.
    engine::Destroy(GetParam().destroyMover ? object : goal->gameObject());
    Frames(1);  // the object goes at the end of this frame
    // With the mover destroyed, t must no longer be read; the zero vector only fills the variable
    // and is not compared.
    glm::vec3 before = GetParam().destroyMover ? glm::vec3(0) : t->position();
    // Ten frames outlast the one-second tweens, so a tween that wrongly kept running would have
    // reached its end and called the listener by now.
    Frames(10);
    EXPECT_FALSE(listened);
    EXPECT_EQ(curbside::Tween::ActiveCount(curbside::UpdateMethod::Update), 0);
    if (!GetParam().destroyMover) ExpectVec(t->position(), before, 0);
}

// The first three lose the object they write to, the last three the object they read their goal
// from. FollowGoal has over 12 units to cover at speed 1, so it can't arrive within the test; for
// it the count of active tweens is the telling check.
INSTANTIATE_TEST_SUITE_P(
    Targets, VanishedTargetTest,
    ::testing::Values(
        VanishCase{"Move", true, [](Transform* m, Transform*) { return curbside::DOMove(m, glm::vec3(5), 1); }},
        VanishCase{"Scale", true, [](Transform* m, Transform*) { return curbside::DOScale(m, 2.0f, 1); }},
        VanishCase{"Rotate", true,
                   [](Transform* m, Transform*) { return curbside::DORotate(m, glm::vec3(0, 90, 0), 1); }},
        VanishCase{"MoveTowardGoal", false, [](Transform* m, Transform* g) { return curbside::DOMove(m, g, 1); }},
        VanishCase{"FollowGoal", false, [](Transform* m, Transform* g) { return curbside::DoFollow(m, g, 1, 0.1f); }},
        VanishCase{"BezierFollowGoal", false,
                   [](Transform* m, Transform* g) { return curbside::DOBezierFollow(m, g, 1, 0, 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A null target still yields a usable handle, so callers can chain OnComplete without a check. The
// tween then ends like one whose target vanished, without calling the listener.
TEST_F(TransformTweenTest, ANullTargetEndsQuietly) {
    bool listened = false;
    curbside::DOMove(nullptr, glm::vec3(1), 1)->OnComplete([&] { listened = true; });
    Frames(10);
    EXPECT_FALSE(listened);
    EXPECT_EQ(curbside::Tween::ActiveCount(curbside::UpdateMethod::Update), 0);
}

// The point to face, which local axis should face it, and the expected turn about z in degrees.
struct LookAt2DCase {
    glm::vec3 point;
    curbside::LookAtType type;
    float rotationZ;
};

class LookAt2DTest : public TransformTweenTest, public ::testing::WithParamInterface<LookAt2DCase> {};

TEST_P(LookAt2DTest, TurnsAboutZTowardThePoint) {
    t->SetPosition(glm::vec3(0));
    auto tween = curbside::DOLookAt2D(t, GetParam().point, GetParam().type, 1);
    auto* look = dynamic_cast<curbside::TransformTweenCases::LookAt2D*>(tween.get());
    ASSERT_NE(look, nullptr);
    // The angle is available as soon as the tween is made, so it is checked apart from the motion.
    // The final rotation is then compared as an angle between quaternions, where -135 and 225
    // degrees are the same.
    EXPECT_NEAR(look->RotationZ(), GetParam().rotationZ, 1e-4f);
    Frames(8);
    EXPECT_LT(AngleBetween(t->rotation(), Transform::EulerToQuaternion(glm::vec3(0, 0, GetParam().rotationZ))), 1e-3f);
}

// The expected angles are atan2(y, x) in degrees, less 90 for Up; Forward gives the same as Right.
// (0, 1) is 90 for Right and 0 for Up. The z of 5 has no effect, and a point on the object itself
// counts as angle 0, hence -90 for Up.
INSTANTIATE_TEST_SUITE_P(Points, LookAt2DTest,
                         ::testing::Values(LookAt2DCase{{0, 1, 0}, curbside::LookAtType::Right, 90},
                                           LookAt2DCase{{0, 1, 0}, curbside::LookAtType::Up, 0},
                                           LookAt2DCase{{0, 1, 0}, curbside::LookAtType::Forward, 90},
                                           LookAt2DCase{{1, 0, 5}, curbside::LookAtType::Up, -90},
                                           LookAt2DCase{{-1, -1, 0}, curbside::LookAtType::Right, -135},
                                           LookAt2DCase{{0, 0, 0}, curbside::LookAtType::Up, -90}));

TEST_F(TransformTweenTest, LookAtEndsFacingThePoint) {
    t->SetPosition(glm::vec3(0));
    curbside::DOLookAt(t, glm::vec3(5, 0, 0), 1);
    Frames(8);
    ExpectVec(t->forward(), {1, 0, 0}, 1e-4f);
}

// A rotation operation with the space its result is compared in: local to the parent, or world.
struct RotationCase {
    const char* name;
    std::function<TweenCase::Ptr(Transform*)> start;
    bool local;
    glm::quat expected;
};

class RotationTest : public TransformTweenTest, public ::testing::WithParamInterface<RotationCase> {};

// The parent is turned 30 degrees about y so that local and world rotation differ; a tween working
// in the wrong space would miss its goal.
TEST_P(RotationTest, EndsOnTheRequestedRotation) {
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetRotation(Transform::EulerToQuaternion(glm::vec3(0, 30, 0)));
    t->SetParent(parent->transform());
    // Set after the parenting, so that each case starts from local identity whatever SetParent did
    // to the rotation. The quaternion's first argument is w.
    t->SetLocalRotation(glm::quat(1, 0, 0, 0));
    GetParam().start(t);
    Frames(8);
    glm::quat actual = GetParam().local ? t->localRotation() : t->rotation();
    EXPECT_LT(AngleBetween(actual, GetParam().expected), 1e-3f) << GetParam().name;
}

// DORotateConstant is checked in local space. From local identity, turning by 90 degrees and
// turning to 90 degrees end alike, so this case does not tell the two apart.
INSTANTIATE_TEST_SUITE_P(
    Operations, RotationTest,
    ::testing::Values(
        RotationCase{"DORotateEuler", [](Transform* t) { return curbside::DORotate(t, glm::vec3(0, 0, 45), 1); }, false,
                     Transform::EulerToQuaternion(glm::vec3(0, 0, 45))},
        RotationCase{
            "DORotateQuaternion",
            [](Transform* t) { return curbside::DORotate(t, Transform::EulerToQuaternion(glm::vec3(20, 0, 0)), 1); },
            false, Transform::EulerToQuaternion(glm::vec3(20, 0, 0))},
        RotationCase{"DOLocalRotateQuaternion",
                     [](Transform* t) {
                         return curbside::DOLocalRotate(t, Transform::EulerToQuaternion(glm::vec3(0, 0, 80)), 1);
                     },
                     true, Transform::EulerToQuaternion(glm::vec3(0, 0, 80))},
        RotationCase{"DOLocalRotateEuler",
                     [](Transform* t) { return curbside::DOLocalRotate(t, glm::vec3(10, 0, 0), 1); }, true,
                     Transform::EulerToQuaternion(glm::vec3(10, 0, 0))},
        RotationCase{"DORotateConstant",
                     [](Transform* t) { return curbside::DORotateConstant(t, glm::vec3(0, 90, 0), 1); }, true,
                     Transform::EulerToQuaternion(glm::vec3(0, 90, 0))}),
    [](const auto& info) { return std::string(info.param.name); });

// The negated quaternion is the same 30-degree rotation but lies on the far side for a plain
// slerp. By the short arc, half way from 10 is 20 degrees; without the sign correction it would be
// about 200.
TEST_F(TransformTweenTest, QuaternionTweensTakeTheShortArc) {
    t->SetRotation(Transform::EulerToQuaternion(glm::vec3(0, 10, 0)));
    curbside::DORotate(t, -Transform::EulerToQuaternion(glm::vec3(0, 30, 0)), 1);  // same rotation, other sign
    Frames(4);
    EXPECT_LT(AngleBetween(t->rotation(), Transform::EulerToQuaternion(glm::vec3(0, 20, 0))), 1e-3f);
}

struct BezierCase {
    glm::vec3 target;
    // Horizontal and at right angles to the path, it is the cross product of world up and the
    // path's direction: for a path along +z it is +x.
    glm::vec3 right;  // the path's right side
};

class BezierTest : public TransformTweenTest, public ::testing::WithParamInterface<BezierCase> {};

TEST_P(BezierTest, KeyPointsAreLiftedPushedAndSpreadAlongThePath) {
    const BezierCase& c = GetParam();
    t->SetPosition(glm::vec3(0));
    const float up = 2, right = 1;
    // The spread along the path is checked by its limits and not by an exact value, so the check
    // is repeated over twenty freshly built paths.
    for (int trial = 0; trial < 20; ++trial) {
        curbside::TransformTweenCases::BezierPosition bezier(t, c.target, up, right);
        const auto& keys = bezier.Keys();
        glm::vec3 n = glm::normalize(c.target);
        // The fixed part of both offsets. For the path along z it is (1, 2, 0); taking it off
        // leaves only the spread, which must be parallel to the path, so that its cross product
        // with n is zero, and at most 2 long.
        glm::vec3 lift = glm::vec3(0, up, 0) + c.right * right;
        glm::vec3 along1 = keys.keyPoint1 - lift;
        // The second key point is measured from the target, the first from the start, which is the
        // origin here.
        glm::vec3 along2 = keys.keyPoint2 - c.target - lift;
        EXPECT_NEAR(glm::length(glm::cross(along1, n)), 0, 1e-4f);
        EXPECT_NEAR(glm::length(glm::cross(along2, n)), 0, 1e-4f);
        EXPECT_LE(glm::length(along1), 2.0f + 1e-5f);
        EXPECT_LE(glm::length(along2), 2.0f + 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, BezierTest,
                         ::testing::Values(BezierCase{{0, 0, 10}, {1, 0, 0}}, BezierCase{{10, 0, 0}, {0, 0, -1}},
                                           BezierCase{{-4, 0, 0}, {0, 0, 1}}));

// Start and target both have y = 0, so any height at half time comes from the lift of 3 alone. The
// end must be exact, with no lift left over.
TEST_F(TransformTweenTest, BezierMoveLeavesTheLineAndEndsOnTheTarget) {
    t->SetPosition(glm::vec3(0));
    curbside::DOBezierMove(t, glm::vec3(0, 0, 10), 3, 0, 1);
    Frames(4);
    EXPECT_GT(t->position().y, 1.0f);
    Frames(4);
    ExpectVec(t->position(), {0, 0, 10}, 0);
}

TEST_F(TransformTweenTest, BezierFollowEndsOnTheMovingTarget) {
    t->SetPosition(glm::vec3(0));
    auto* goal = GameObject::Create("Goal")->transform();
    goal->SetPosition(glm::vec3(5, 0, 0));
    curbside::DOBezierFollow(t, goal, 1, 1, 1);
    Frames(4);
    // Moved at half time: the curve has to end on the goal's new place, not on the one it had when
    // the tween was made.
    goal->SetPosition(glm::vec3(7, 1, 2));
    Frames(4);
    ExpectVec(t->position(), {7, 1, 2}, 0);
}

TEST_F(TransformTweenTest, ShakeStaysWithinTheGrowingAmplitude) {
    curbside::DOShake(t, 0.5f, 1);
    for (int k = 1; k <= 7; ++k) {
        Frames(1);
        // The distance from the resting place is the amplitude times the progress, for example
        // 0.25 at half time. Only the distance is checked, since the direction may be anything.
        EXPECT_NEAR(glm::distance(t->position(), glm::vec3(1, 2, 3)), 0.5f * 0.125f * k, 1e-4f);
    }
    Frames(1);
    // The largest offset would come at the very end, so the last frame must put the object back
    // where it started instead.
    ExpectVec(t->position(), {1, 2, 3}, 0);
}

TEST_F(TransformTweenTest, DOActionHandsOverStartResultAndProgress) {
    std::vector<float> seen;
    curbside::DOAction<float>(
        object, [&](const float& a, const float& b, float p) { seen.push_back(a + (b - a) * p); }, 10.0f, 20.0f, 0.5f);
    Frames(4);
    // Half a second is four frames, with progress 0.25, 0.5, 0.75 and 1, yet there are five calls:
    // completion hands over progress 1 once more. Actions must therefore bear being called twice
    // with the final value.
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 15, 17.5f, 20, 20}));
}

// The tween would last 10 seconds, so within these four frames only the loss of its owner can end
// it.
TEST_F(TransformTweenTest, DOActionStopsWithItsOwner) {
    int calls = 0;
    curbside::DOAction<int>(
        object, [&](const int&, const int&, float) { ++calls; }, 0, 1, 10);
    Frames(1);
    engine::Destroy(object);
    Frames(3);
    EXPECT_EQ(calls, 2);  // the frame of the Destroy call still steps it
    EXPECT_EQ(curbside::Tween::ActiveCount(curbside::UpdateMethod::Update), 0);
}

}  // namespace
}  // namespace tweentest
