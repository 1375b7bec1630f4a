/*
 * Tests the animator as a small state machine that poses a transform. States carry a length, a
 * loop flag and a motion; parameters and triggers decide which transition an update takes, and the
 * state's time is then handed to the motion. The tests set this up, move the clock with Runtime
 * steps and read back the state, its normalised time or the pose. Motions work from a stored rest
 * pose, which several tests compare against after switching, disabling or retargeting.
 */
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ProceduralMotion.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using Kind = Animator::Condition::Kind;

namespace {
// One frame is a tenth of a second, so in a state one second long each step adds 0.1 to the
// normalised time.
constexpr double FRAME = 0.1;

// A copy of the local transform values, so a later pose can be compared with an earlier one.
struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};
Pose PoseOf(const Transform& t) {
    return {t.localPosition(), t.localRotation(), t.localScale()};
}

void ExpectPose(const Pose& a, const Pose& b, const std::string& what, float eps = 1e-5f) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a.position[i], b.position[i], eps) << what;
        EXPECT_NEAR(a.scale[i], b.scale[i], eps) << what;
    }
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so the default 1e-5 lets through
    // about half a degree.
    EXPECT_NEAR(std::fabs(glm::dot(a.rotation, b.rotation)), 1.0f, eps) << what;
}

// A yes or no answer for tests that expect a pose to differ, with tighter limits than ExpectPose:
// a rotation of about a twentieth of a degree already counts as a change.
bool SamePose(const Pose& a, const Pose& b) {
    return glm::length(a.position - b.position) < 1e-6f && glm::length(a.scale - b.scale) < 1e-6f &&
           std::fabs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

// A passenger: the animator sits on the graphics child, placed off the origin so that a rest
// pose of its own is kept.
struct Passenger {
    GameObject* root;
    Transform* graphics;
    Animator* animator;
};
// Idle and Walk loop, Sitting and Still play once, and the tests of wrapping and clamping rely on
// that. Walk lasts 0.5 s and the others 1 s. The transform is placed before the animator is added,
// so this placement is the rest pose.
Passenger MakePassenger() {
    GameObject* root = GameObject::Create("Passenger");
    GameObject* graphics = GameObject::Create("Graphics", root->transform());
    graphics->transform()->SetLocalPosition({0.1f, 0.5f, -0.2f});
    graphics->transform()->SetLocalEulerAngles({0, 30, 0});
    graphics->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
    auto* a = graphics->AddComponent<Animator>();
    a->AddState("Idle", 1.0f, true, ProceduralMotion::IdleSway());
    a->AddState("Walk", 0.5f, true, ProceduralMotion::WalkBob());
    a->AddState("Sitting", 1.0f, false, ProceduralMotion::Sitting());
    a->AddState("Still", 1.0f, false, ProceduralMotion::Still());
    a->SetDefaultState("Idle");
    return {root, graphics->transform(), a};
}
}  // namespace

// The hash is returned as a signed int, and these values have the top bit set, so they are cast to
// unsigned before the comparison.
TEST(Animator, StringToHashIsThirtyTwoBitFnv1a) {
    // The published FNV-1a test vectors.
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("")), 0x811c9dc5u);
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("foobar")), 0xbf9cf968u);
    EXPECT_NE(Animator::StringToHash("IsMoving"), Animator::StringToHash("Slots"));
}

TEST(Animator, TheDefaultStateIsEnteredAndItsMotionDrivesTheTarget) {
    Runtime rt;
    Passenger p = MakePassenger();
    // Setting the default state enters it at once, before any step. With no target given, the
    // animator drives the transform it sits on.
    EXPECT_EQ(p.animator->CurrentStateName(), "Idle");
    EXPECT_EQ(p.animator->CurrentStateHash(), Animator::StringToHash("Idle"));
    EXPECT_EQ(p.animator->Target(), p.graphics);
    const Pose rest = PoseOf(*p.graphics);
    rt.Step(FRAME);
    rt.Step(FRAME);
    // Two frames of 0.1 s in a state of 1 s give 0.2.
    EXPECT_NEAR(p.animator->NormalizedTime(), 0.2f, 1e-5f);
    EXPECT_FALSE(SamePose(PoseOf(*p.graphics), rest)) << "the idle sway moves the graphics";
}

TEST(Animator, MotionsSeeTheTimeInTheStateAndItsNormalisedTime) {
    Runtime rt;
    auto* a = GameObject::Create("a")->AddComponent<Animator>();
    std::vector<std::pair<float, float>> seen;
    // Stands in for a motion and writes down the two times it is given on each update, leaving the
    // transform alone.
    auto record = [&](Transform&, float time, float normalized) { seen.emplace_back(time, normalized); };
    a->AddState("Loop", 0.5f, true, record);
    a->AddState("Once", 0.5f, false, record);
    a->SetDefaultState("Loop");
    a->speed = 2;
    rt.StepFrames(4, FRAME);  // 0.2 s of animation a frame
    a->Play("Once");
    rt.StepFrames(4, FRAME);
    // The plain time keeps growing in both states. The normalised time wraps in the loop, 0.6 /
    // 0.5 = 1.2 giving 0.2, and stops at 1 in the state played once. The fifth pair is back at 0.2
    // because Play entered a new state with its time at zero.
    const std::vector<std::pair<float, float>> expected = {{0.2f, 0.4f}, {0.4f, 0.8f}, {0.6f, 0.2f}, {0.8f, 0.6f},
                                                           {0.2f, 0.4f}, {0.4f, 0.8f}, {0.6f, 1.0f}, {0.8f, 1.0f}};
    // The sizes must match first, as the loop below indexes both lists together.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].first, expected[i].first, 1e-5f) << i;
        EXPECT_NEAR(seen[i].second, expected[i].second, 1e-5f) << i;
    }
}

TEST(Animator, ATriggerFiresOneTransitionAndIsConsumed) {
    Runtime rt;
    auto* a = GameObject::Create("Bus")->AddComponent<Animator>();
    a->AddState("Parked", 1, true, ProceduralMotion::Still());
    a->AddState("Driving", 1, true, ProceduralMotion::Still());
    a->AddState("Braking", 1, true, ProceduralMotion::Still());
    a->SetDefaultState("Parked");
    const int start = Animator::StringToHash("Start");
    const int brake = Animator::StringToHash("Break");
    a->AddTransition("Parked", "Driving", {{Kind::Trigger, start}});
    a->AddTransition("Driving", "Braking", {{Kind::Trigger, brake}});
    // This transition needs the same trigger as the first one, so a Start that was not consumed
    // would later carry the bus from Braking back to Parked.
    a->AddTransition("Braking", "Parked", {{Kind::Trigger, start}});

    a->SetTrigger("Break");  // no transition from Parked needs it: it waits
    rt.Step(FRAME);
    EXPECT_EQ(a->CurrentStateName(), "Parked");
    EXPECT_TRUE(a->IsTriggerSet(brake));

    a->SetTrigger(start);
    // Both triggers are now set. The update takes Parked to Driving and stops there, though
    // Driving's own condition is already met.
    rt.Step(FRAME);
    EXPECT_EQ(a->CurrentStateName(), "Driving") << "one transition an update";
    EXPECT_FALSE(a->IsTriggerSet(start));
    rt.Step(FRAME);
    EXPECT_EQ(a->CurrentStateName(), "Braking") << "the waiting trigger fires now";
    EXPECT_FALSE(a->IsTriggerSet(brake));
    rt.StepFrames(3, FRAME);
    EXPECT_EQ(a->CurrentStateName(), "Braking") << "a consumed trigger does not fire again";

    a->SetTrigger("Start");
    // Reset before any update has run, so the transition out of Braking never gets to see the
    // trigger.
    a->ResetTrigger("Start");
    rt.Step(FRAME);
    EXPECT_EQ(a->CurrentStateName(), "Braking") << "a reset trigger is gone";
}

TEST(Animator, BooleanTransitionsFollowTheParameter) {
    Runtime rt;
    Passenger p = MakePassenger();
    Animator& a = *p.animator;
    const int moving = Animator::StringToHash("IsMoving");
    const int slots = Animator::StringToHash("Slots");
    // All conditions of a transition must hold together: moving while in the slots is not enough
    // to leave Idle.
    a.AddTransition("Idle", "Walk", {{Kind::BoolTrue, moving}, {Kind::BoolFalse, slots}});
    a.AddTransition("Walk", "Idle", {{Kind::BoolFalse, moving}});
    struct Step {
        bool isMoving, inSlots;
        const char* state;
    };
    // The rows run in order on one animator, so each starts in the state the row before left. In
    // the fourth, being in the slots does not stop a walk already begun, since the way back looks
    // only at IsMoving.
    const Step steps[] = {
        {false, false, "Idle"}, {true, true, "Idle"},  {true, false, "Walk"},
        {true, true, "Walk"},   {false, true, "Idle"}, {true, false, "Walk"},
    };
    EXPECT_FALSE(a.GetBool(moving)) << "a boolean never set reads false";
    for (const Step& s : steps) {
        a.SetBool(moving, s.isMoving);
        // Setting by name and reading by hash, or the reverse, reach the same parameter.
        a.SetBool("Slots", s.inSlots);
        rt.Step(FRAME);
        EXPECT_EQ(a.GetBool("IsMoving"), s.isMoving);
        EXPECT_EQ(a.CurrentStateName(), s.state) << s.isMoving << s.inSlots;
    }
}

TEST(Animator, AnAnyStateTransitionLeavesEveryStateButItsTarget) {
    Runtime rt;
    Passenger p = MakePassenger();
    Animator& a = *p.animator;
    // This single transition has to work from Idle, Walk and Still alike.
    a.AddTransition("", "Sitting", {{Kind::Trigger, Animator::StringToHash("Sit")}});
    for (const char* from : {"Idle", "Walk", "Still"}) {
        // Play puts the animator in the source state directly, so no transitions between the other
        // states are needed.
        a.Play(from);
        a.SetTrigger("Sit");
        rt.Step(FRAME);
        EXPECT_EQ(a.CurrentStateName(), "Sitting") << from;
    }
    rt.StepFrames(2, FRAME);
    // Taken a few frames in, so that entering Sitting again would show as a time falling back
    // instead of growing by 0.1.
    const float before = a.NormalizedTime();
    a.SetTrigger("Sit");
    rt.Step(FRAME);
    EXPECT_EQ(a.CurrentStateName(), "Sitting");
    EXPECT_NEAR(a.NormalizedTime(), before + 0.1f, 1e-5f) << "not re-entered";
    EXPECT_TRUE(a.IsTriggerSet(Animator::StringToHash("Sit"))) << "an untaken transition leaves its trigger";
}

TEST(Animator, AWaitingTransitionFiresOnlyAtTheEndOfTheState) {
    struct Case {
        const char* name;
        bool loop;
        std::vector<std::string> states;  // after each update of 0.1 s in a 0.3 s state
    };
    // Both cases expect the same result: the condition is true from the start, but the first two
    // updates end at about 0.1 and 0.2 s, short of the state's 0.3 s.
    const Case cases[] = {
        {"played once", false, {"From", "From", "To", "To"}},
        {"looping: at the end of its cycle", true, {"From", "From", "To", "To"}},
    };
    for (const Case& k : cases) {
        Runtime rt;
        auto* a = GameObject::Create("a")->AddComponent<Animator>();
        a->AddState("From", 0.3f, k.loop, ProceduralMotion::Still());
        a->AddState("To", 1, true, ProceduralMotion::Still());
        a->SetDefaultState("From");
        // The final true makes the transition wait for the end of the state, even while its
        // condition already holds.
        a->AddTransition("From", "To", {{Kind::BoolTrue, Animator::StringToHash("Go")}}, true);
        a->SetBool("Go", true);
        std::vector<std::string> seen;
        // Steps a hair longer than 0.1 s, so the third crosses the end however floats round.
        for (int i = 0; i < 4; ++i) {
            rt.Step(0.1001);
            seen.emplace_back(a->CurrentStateName());
        }
        EXPECT_EQ(seen, k.states) << k.name;
    }
    // A looping state whose condition comes true mid-cycle waits for the cycle's end.
    Runtime rt;
    auto* a = GameObject::Create("a")->AddComponent<Animator>();
    a->AddState("From", 0.3f, true, ProceduralMotion::Still());
    a->AddState("To", 1, true, ProceduralMotion::Still());
    a->SetDefaultState("From");
    a->AddTransition("From", "To", {{Kind::BoolTrue, Animator::StringToHash("Go")}}, true);
    // Four steps reach 0.4004 s, past the first end at 0.3 s. The condition comes true there; the
    // fifth step ends at 0.5005 s and stays, and the sixth, at 0.6006 s, crosses the second end at
    // 0.6 s.
    rt.StepFrames(4, 0.1001);  // into the second cycle
    a->SetBool("Go", true);
    rt.Step(0.1001);
    EXPECT_EQ(a->CurrentStateName(), "From");
    rt.Step(0.1001);
    EXPECT_EQ(a->CurrentStateName(), "To");
}

TEST(Animator, PlaySetsTheNormalisedTimeWrappedOrClamped) {
    struct Case {
        const char* state;
        float normalizedTime;
        float expected;
    };
    // A looping state keeps the fraction: 1.75 becomes 0.75, -0.25 counts back from the end to
    // 0.75, and exactly 1 is the start again. A state played once is held between 0 and 1.
    const Case cases[] = {
        {"Idle", 0.25f, 0.25f},  {"Idle", 1.75f, 0.75f},  {"Idle", -0.25f, 0.75f},  {"Idle", 1.0f, 0.0f},
        {"Sitting", 0.4f, 0.4f}, {"Sitting", 1.5f, 1.0f}, {"Sitting", -1.0f, 0.0f},
    };
    for (const Case& k : cases) {
        Runtime rt;
        Passenger p = MakePassenger();
        p.animator->Play(k.state, Animator::DEFAULT_LAYER, k.normalizedTime);
        EXPECT_EQ(p.animator->CurrentStateName(), k.state);
        // Read with no step in between, so the value is what Play itself stored.
        EXPECT_NEAR(p.animator->NormalizedTime(), k.expected, 1e-5f) << k.state << " " << k.normalizedTime;
    }
}

TEST(Animator, PlayWithoutATimeStartsANewStateAndKeepsTheCurrentOne) {
    Runtime rt;
    Passenger p = MakePassenger();
    Animator& a = *p.animator;
    rt.StepFrames(3, FRAME);
    EXPECT_NEAR(a.NormalizedTime(), 0.3f, 1e-5f);
    // Playing the current state without a time is no restart, so callers may repeat it every frame
    // without freezing the motion at its start.
    a.Play("Idle");
    EXPECT_NEAR(a.NormalizedTime(), 0.3f, 1e-5f) << "the state playing keeps its time";
    // The same call by hash, with the layer given as 0. A different state does begin at zero.
    a.Play(Animator::StringToHash("Walk"), 0);
    EXPECT_EQ(a.CurrentStateName(), "Walk");
    EXPECT_EQ(a.NormalizedTime(), 0.0f);
    a.Play("Walk", Animator::DEFAULT_LAYER, 0.5f);
    EXPECT_NEAR(a.NormalizedTime(), 0.5f, 1e-5f) << "a time given restarts even the current state";
}

TEST(Animator, AnUnknownStateOrLayerIsLoggedOnceAndChangesNothing) {
    Runtime rt;
    Passenger p = MakePassenger();
    Animator& a = *p.animator;
    rt.Step(FRAME);
    const float time = a.NormalizedTime();
    // Created after the set-up, so it holds only the messages of the three calls below.
    LogCapture log;
    const int missing = Animator::StringToHash("MovementSlot");
    a.Play(missing, Animator::DEFAULT_LAYER, 0.5f);
    // A state asked for by hash is reported by its number, as there is no name to print; one asked
    // for by name is reported by that name.
    EXPECT_EQ(log.Count("[Animator]: State " + std::to_string(missing) + " is not found."), 1);
    a.Play("Dance");
    EXPECT_EQ(log.Count("[Animator]: State Dance is not found."), 1);
    // Walk exists, so only the layer can be the reason for this refusal.
    a.Play("Walk", 3);
    EXPECT_EQ(log.Count("[Animator]: Layer 3 is not found."), 1);
    // Three bad calls make three entries in all, so none of them logs a second message.
    EXPECT_EQ(log.Entries().size(), 3u);
    for (const LogEntry& e : log.Entries()) EXPECT_EQ(e.level, LogLevel::Error);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    // Exact equality is meant: the time must not have been touched, not even by the 0.5 passed
    // with the unknown hash.
    EXPECT_EQ(a.NormalizedTime(), time);
}

TEST(Animator, BadStatesAndTransitionsAreRefusedWithAnError) {
    Runtime rt;
    auto* a = GameObject::Create("a")->AddComponent<Animator>();
    LogCapture log;
    a->AddState("", 1, true, ProceduralMotion::Still());
    a->AddState("Zero", 0, true, ProceduralMotion::Still());
    a->AddState("Endless", INFINITY, true, ProceduralMotion::Still());
    // The one valid state. It gives each bad transition below one good end, so both the missing
    // target and the missing source are tested.
    a->AddState("Idle", 1, true, ProceduralMotion::Still());
    a->AddTransition("Idle", "Nowhere", {});
    a->AddTransition("Nowhere", "Idle", {});
    a->SetDefaultState("Nowhere");
    // Three states, two transitions and the default state are refused, one error each, which makes
    // 6; adding Idle logs nothing.
    EXPECT_EQ(log.Count("[Animator]:"), 6);
    EXPECT_FALSE(a->HasState("Zero"));
    EXPECT_FALSE(a->HasState("Endless"));
    EXPECT_TRUE(a->HasState("Idle"));
    rt.Step(FRAME);
    EXPECT_EQ(a->CurrentStateName(), "") << "no default state was set";
}

TEST(Animator, MotionsStartFromTheRestPoseSoSwitchingNeverDrifts) {
    Runtime rt;
    Passenger p = MakePassenger();
    Animator& a = *p.animator;
    const Pose rest = PoseOf(*p.graphics);

    a.Play("Walk", Animator::DEFAULT_LAYER, 0.25f);
    // A step of zero seconds applies the motion without moving the time on, so the pose is the one
    // at exactly 0.25 both here and after the loop.
    rt.Step(0.0);
    const Pose walking = PoseOf(*p.graphics);
    EXPECT_FALSE(SamePose(walking, rest));
    for (int round = 0; round < 20; ++round) {
        // Alternates Sitting and Idle between the walks. If a motion started from the pose the
        // last one left, an offset would build up over the 20 rounds and the final walk pose would
        // differ.
        a.Play(round % 2 ? "Idle" : "Sitting", Animator::DEFAULT_LAYER, 0.6f);
        rt.StepFrames(3, FRAME);
        a.Play("Walk", Animator::DEFAULT_LAYER, 0.25f);
        rt.Step(0.0);
    }
    ExpectPose(PoseOf(*p.graphics), walking, "the same walk pose after many switches");

    a.Play("Still");
    rt.Step(FRAME);
    ExpectPose(PoseOf(*p.graphics), rest, "a still state is the rest pose", 1e-6f);

    a.Play("Idle", Animator::DEFAULT_LAYER, 0.3f);
    rt.Step(FRAME);
    // Disabling also leaves the current state, so its name is empty until the animator is enabled
    // again.
    p.animator->SetEnabled(false);
    ExpectPose(PoseOf(*p.graphics), rest, "disabling puts the rest pose back", 1e-6f);
    EXPECT_EQ(a.CurrentStateName(), "");
    p.animator->SetEnabled(true);
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "enabling enters the default state again";
}

TEST(Animator, ANewTargetGetsItsOwnRestPoseAndTheOldOneIsPutBack) {
    Runtime rt;
    Passenger p = MakePassenger();
    GameObject* hat = GameObject::Create("Hat", p.graphics);
    hat->transform()->SetLocalPosition({0, 1, 0});
    const Pose graphicsRest = PoseOf(*p.graphics);
    const Pose hatRest = PoseOf(*hat->transform());
    p.animator->Play("Sitting");
    rt.Step(FRAME);
    // Sitting lowers the target by 0.25 from its rest height, which shows that the graphics are
    // being driven before the target changes.
    EXPECT_NEAR(p.graphics->localPosition().y, graphicsRest.position.y - 0.25f, 1e-5f);

    p.animator->SetTarget(hat->transform());
    // Checked before the next step: SetTarget itself restores the old target.
    ExpectPose(PoseOf(*p.graphics), graphicsRest, "the old target", 1e-6f);
    rt.Step(FRAME);
    // The hat is a child of the graphics, but local positions are compared, so its parent's place
    // does not enter into the result.
    EXPECT_NEAR(hat->transform()->localPosition().y, hatRest.position.y - 0.25f, 1e-5f);
    ExpectPose(PoseOf(*p.graphics), graphicsRest, "the old target stays put");

    // The animator still has the hat as its target here; the steps must run without touching the
    // destroyed object.
    Destroy(hat);
    rt.Step(FRAME);  // a target that is gone is simply not driven
    rt.Step(FRAME);
    // Passing null goes back to the animator's own transform.
    p.animator->SetTarget(nullptr);
    EXPECT_EQ(p.animator->Target(), p.graphics);
}

TEST(Animator, ReadyMadeMotionsPoseAsTheirNamesSay) {
    Runtime rt;
    Transform* t = GameObject::Create("t")->transform();
    auto apply = [&](const Animator::Motion& m, float normalized) {
        // Position and rotation are reset before each call so that one pose does not become the
        // starting point of the next. The same number is passed for the time and the normalised
        // time.
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalRotation(glm::quat(1, 0, 0, 0));
        m(*t, normalized, normalized);
        return PoseOf(*t);
    };
    const Pose rest{{0, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1}};

    const auto sway = ProceduralMotion::IdleSway(4, 0.02f);
    ExpectPose(apply(sway, 0), rest, "the sway starts at rest");
    // Sampled just short of the end, where a little of the swing is left, hence the looser limit.
    ExpectPose(apply(sway, 0.999999f), rest, "and loops back to it", 1e-4f);
    // A quarter of the cycle is the peak of both swing and bob, so the two arguments, 4 degrees
    // and 0.02 units, can be read back directly.
    EXPECT_NEAR(glm::degrees(glm::angle(apply(sway, 0.25f).rotation)), 4.0f, 1e-3f) << "the full swing at a quarter";
    EXPECT_NEAR(apply(sway, 0.25f).position.y, 0.02f, 1e-6f) << "at the top of the bob";

    const auto walk = ProceduralMotion::WalkBob(0.08f, 6);
    // The bob is at its full 0.08 a quarter of the way through and back at the rest height by the
    // half.
    EXPECT_NEAR(apply(walk, 0.25f).position.y, 0.08f, 1e-6f);
    EXPECT_NEAR(apply(walk, 0.5f).position.y, 0.0f, 1e-6f);
    // Turning the up vector shows the direction of the lean as well as its size: its z part is the
    // sine of the angle, about 0.105 for 6 degrees, and a backward lean would make it negative.
    const glm::vec3 up = apply(walk, 0.0f).rotation * glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::degrees(std::asin(up.z)), 6.0f, 1e-3f) << "the walk leans forward";

    // The seat depth is passed in and comes back as a drop of the same size.
    EXPECT_NEAR(apply(ProceduralMotion::Sitting(0.25f), 0.5f).position.y, -0.25f, 1e-6f);
    ExpectPose(apply(ProceduralMotion::Still(), 0.5f), rest, "still", 1e-6f);
}
