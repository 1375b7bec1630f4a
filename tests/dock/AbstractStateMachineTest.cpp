/*
 * Runs a scripted state machine frame by frame and compares the callbacks it records with an exact
 * expected list. MachineWorld holds the runtime, the object and the machine, and its chained
 * helpers set flags, step frames and report states as finished. Most rules are rows of one table:
 * each row's script drives a new world, then the log, the current state and the playing flag are
 * compared. The separate tests cover logged refusals, the limit on nested switches, states
 * finished by a tween, inactive objects and access through the interface.
 */
#include "dock/AbstractStateMachine.h"

#include "TestStateMachine.h"
#include "core/init/TweenInitModule.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace curbside::test {
namespace {

using Log = std::vector<std::string>;

// The machine on an object of a headless runtime, stepped one frame at a time.
class MachineWorld {
public:
    // The runtime member is already constructed when this body runs, so the object is created in a
    // live runtime. The machine is not started here; scripts can set flags first.
    MachineWorld() {
        object = engine::GameObject::Create("Machine");
        target = object->AddComponent<MachineTarget>();
        machine = object->AddComponent<TestStateMachine>();
    }

    // The comma runs the call for its effect and then yields *this, so that steps can be chained
    // in the order they happen.
    MachineWorld& Start() { return machine->StartMachine(), *this; }
    MachineWorld& Stop() { return machine->StopMachine(), *this; }
    MachineWorld& Frames(int count = 1) { return runtime.StepFrames(count), *this; }
    // Flags are either conditions that transitions test, such as go, or a state name with an
    // action, such as Idle.finishOnUpdate, which makes that state act in its own callback. The
    // second kind must be set before that callback runs.
    MachineWorld& Set(const std::string& flag) { return target->flags.insert(flag), *this; }
    MachineWorld& Unset(const std::string& flag) { return target->flags.erase(flag), *this; }
    // Reports the finish of the given state even if it is not the current one, which is how the
    // rows raise a late finish. The state must be registered, as the result is used without a
    // check.
    MachineWorld& Finish(TestState state) { return machine->State(state)->InvokeOnFinished(), *this; }

    engine::Runtime runtime;
    engine::LogCapture capture;
    engine::GameObject* object = nullptr;
    MachineTarget* target = nullptr;
    TestStateMachine* machine = nullptr;
};

// The log is compared whole, so an extra or misplaced callback fails a row just as a missing one
// does. State and playing are read after the script's last step; a machine that never started
// reports Idle.
struct MachineCase {
    const char* name;
    std::function<void(MachineWorld&)> script;
    Log log;
    TestState state;
    bool playing;
};

// The rows rely on these transitions: Idle goes to Walking on go, or else to Done on jump, and to
// Busy when it finishes. Walking goes to Idle on back, to an unregistered state on lost, and to
// Done when it finishes. Busy finishes into Done only with release set, and Done enters itself on
// again. Independent transitions are tried after the state's update, so Idle.update comes before
// Idle.end; a finish switches at once, without waiting for a frame.
const MachineCase MACHINE_CASES[] = {
    {"StartEntersTheStartState", [](MachineWorld& w) { w.Start(); }, {"Idle.start"}, TestState::Idle, true},
    {"NothingRunsBeforeTheStart", [](MachineWorld& w) { w.Set("go").Frames(2); }, {}, TestState::Idle, false},
    {"IndependentFiresAfterTheUpdateThatSeesItsCondition",
     [](MachineWorld& w) { w.Start().Frames().Set("go").Frames(); },
     {"Idle.start", "Idle.update", "Idle.update", "Idle.end", "Walking.start"},
     TestState::Walking,
     true},
    {"FirstFiringTransitionInListOrderWins",
     [](MachineWorld& w) { w.Start().Set("jump").Set("go").Frames(); },
     {"Idle.start", "Idle.update", "Idle.end", "Walking.start"},
     TestState::Walking,
     true},
    {"LaterTransitionFiresWhenEarlierOnesDoNot",
     [](MachineWorld& w) { w.Start().Set("jump").Frames(); },
     {"Idle.start", "Idle.update", "Idle.end", "Done.start"},
     TestState::Done,
     true},
    {"OnFinishWaitsForTheStateToFinish",
     [](MachineWorld& w) { w.Start().Set("go").Frames(3).Finish(TestState::Walking); },
     {"Idle.start", "Idle.update", "Idle.end", "Walking.start", "Walking.update", "Walking.update", "Walking.end",
      "Done.start"},
     TestState::Done,
     true},
    {"OnFinishIsNotTriedEveryFrame",
     [](MachineWorld& w) { w.Start().Finish(TestState::Idle).Set("release").Frames(2); },
     {"Idle.start", "Idle.end", "Busy.start", "Busy.update", "Busy.update"},
     TestState::Busy,
     true},
    {"OnFinishThatDoesNotFireWaitsForALaterFinish",
     [](MachineWorld& w) {
         // The first finish moves Idle to Busy. Busy's first finish finds release unset and has no
         // effect, and setting the flag alone does not switch; only the second finish leads to
         // Done. No frame is stepped, so the log holds no updates.
         w.Start().Finish(TestState::Idle).Finish(TestState::Busy).Set("release").Finish(TestState::Busy);
     },
     {"Idle.start", "Idle.end", "Busy.start", "Busy.end", "Done.start"},
     TestState::Done,
     true},
    {"FinishOfAStateWithoutOnFinishTransitionsIsIgnored",
     [](MachineWorld& w) { w.Start().Set("jump").Frames().Finish(TestState::Done); },
     {"Idle.start", "Idle.update", "Idle.end", "Done.start"},
     TestState::Done,
     true},
    {"TransitionFromEnter",
     [](MachineWorld& w) { w.Set("Walking.finishOnStart").Start().Set("go").Frames(); },
     {"Idle.start", "Idle.update", "Idle.end", "Walking.start", "Walking.end", "Done.start"},
     TestState::Done,
     true},
    {"TransitionFromTheStartStatesEnter",
     [](MachineWorld& w) { w.Set("Idle.finishOnStart").Start(); },
     {"Idle.start", "Idle.end", "Busy.start"},
     TestState::Busy,
     true},
    {"ReenteringEndsAndEntersTheStateAgain",
     [](MachineWorld& w) { w.Start().Set("jump").Frames().Set("again").Frames(2); },
     {"Idle.start", "Idle.update", "Idle.end", "Done.start", "Done.update", "Done.end", "Done.start", "Done.update"},
     TestState::Done,
     true},
    {"TransitionToAnUnregisteredStateIsRefused",
     [](MachineWorld& w) { w.Start().Set("go").Frames().Unset("go").Set("lost").Frames(); },
     {"Idle.start", "Idle.update", "Idle.end", "Walking.start", "Walking.update"},
     TestState::Walking,
     true},
    {"StopEndsTheStateAndHaltsUpdates",
     [](MachineWorld& w) { w.Start().Frames().Stop().Set("go").Frames(2); },
     {"Idle.start", "Idle.update", "Idle.end"},
     TestState::Idle,
     false},
    {"StoppingAStoppedMachineEndsNothing",
     [](MachineWorld& w) { w.Start().Stop().Stop(); },
     {"Idle.start", "Idle.end"},
     TestState::Idle,
     false},
    {"StoppingAMachineThatNeverStartedEndsNothing", [](MachineWorld& w) { w.Stop(); }, {}, TestState::Idle, false},
    {"AStoppedMachineIgnoresTheFinishOfItsLastState",
     [](MachineWorld& w) { w.Start().Stop().Finish(TestState::Idle).Frames(); },
     {"Idle.start", "Idle.end"},
     TestState::Idle,
     false},
    {"StartingAgainAfterAStopBeginsAtTheStartState",
     [](MachineWorld& w) { w.Start().Set("jump").Frames().Unset("jump").Stop().Start(); },
     {"Idle.start", "Idle.update", "Idle.end", "Done.start", "Done.end", "Idle.start"},
     TestState::Idle,
     true},
    {"AnEndedStatesLateFinishIsIgnored",
     [](MachineWorld& w) { w.Start().Set("go").Frames().Unset("go").Set("back").Frames().Finish(TestState::Walking); },
     {"Idle.start", "Idle.update", "Idle.end", "Walking.start", "Walking.update", "Walking.end", "Idle.start"},
     TestState::Idle,
     true},
    {"RestartingARunningMachineEndsTheCurrentStateFirst",
     [](MachineWorld& w) { w.Start().Set("go").Frames().Unset("go").Start(); },
     {"Idle.start", "Idle.update", "Idle.end", "Walking.start", "Walking.end", "Idle.start"},
     TestState::Idle,
     true},
    {"AStateFinishingInItsUpdateSwitchesAtOnceAndSkipsItsIndependentTransitions",
     [](MachineWorld& w) { w.Set("Idle.finishOnUpdate").Set("go").Start().Frames(2); },
     {"Idle.start", "Idle.update", "Idle.end", "Busy.start", "Busy.update"},
     TestState::Busy,
     true},
    {"AStateStoppingTheMachineInItsUpdate",
     [](MachineWorld& w) { w.Set("Idle.stopOnUpdate").Set("go").Start().Frames(2); },
     {"Idle.start", "Idle.update", "Idle.end"},
     TestState::Idle,
     false},
    {"AStateRestartingTheMachineInItsUpdate",
     [](MachineWorld& w) {
         // The restart ends Walking and enters Idle from within Walking's update. With back also
         // set, trying the old state's transitions afterwards could switch again; the single
         // Idle.start at the end of the log shows that this does not happen. Unsetting go keeps
         // Idle from leaving.
         w.Start().Set("go").Frames().Unset("go").Set("back").Set("Walking.restartOnUpdate").Frames();
     },
     {"Idle.start", "Idle.update", "Idle.end", "Walking.start", "Walking.update", "Walking.end", "Idle.start"},
     TestState::Idle,
     true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MachineCase. Without it, failures would print the raw bytes of the row.
void PrintTo(const MachineCase& c, std::ostream* os) {
    *os << c.name;
}

class MachineCaseTest : public testing::TestWithParam<MachineCase> {};

TEST_P(MachineCaseTest, RunsTheStatesInOrder) {
    const MachineCase& c = GetParam();
    MachineWorld world;
    c.script(world);
    EXPECT_EQ(world.target->log, c.log);
    EXPECT_EQ(world.machine->CurrentState(), c.state);
    EXPECT_EQ(world.machine->IsPlaying(), c.playing);
    // The interface reports the state as a plain int, which must agree with the enum value.
    EXPECT_EQ(world.machine->GetCurentState(), static_cast<int>(c.state));
}

INSTANTIATE_TEST_SUITE_P(Transitions, MachineCaseTest, testing::ValuesIn(MACHINE_CASES),
                         [](const testing::TestParamInfo<MachineCase>& info) { return info.param.name; });

TEST(AbstractStateMachineTest, RefusedTransitionIsLoggedWithTheStateNumber) {
    MachineWorld world;
    // The first frame has to reach Walking, because lost is a condition of Walking's transitions
    // and not of Idle's.
    world.Start().Set("go").Frames().Unset("go").Set("lost").Frames();
    EXPECT_TRUE(world.capture.Contains("[State Machine]: State 9 isn't registered."));
}

TEST(AbstractStateMachineTest, UnregisteredStartStateLeavesTheMachineStopped) {
    MachineWorld world;
    // Changed before the start, since starting is what looks the state up. The refusal runs no
    // callback, so the target's log stays empty.
    world.machine->startState = UNREGISTERED_STATE;
    world.Start().Frames();
    EXPECT_FALSE(world.machine->IsPlaying());
    EXPECT_TRUE(world.target->log.empty());
    EXPECT_TRUE(world.capture.Contains("[State Machine]: Start state 9 isn't registered."));
}

TEST(AbstractStateMachineTest, StatesCanBeRegisteredOncePerKeyAndNeverNull) {
    MachineWorld world;
    auto other = std::make_unique<ScriptedState>(world.target, world.machine, "Other");
    EXPECT_FALSE(world.machine->Register(TestState::Idle, std::move(other)));
    EXPECT_FALSE(world.machine->Register(UNREGISTERED_STATE, nullptr));
    // Both refusals are logged, one for the duplicate key and one for the null state, and the
    // shared prefix matches each.
    EXPECT_EQ(world.capture.Count("[State Machine]: State"), 2);
    EXPECT_EQ(world.machine->States().size(), 4u);
    world.Start();
    EXPECT_EQ(world.target->log, Log{"Idle.start"});  // the first registration still holds
}

TEST(AbstractStateMachineTest, StatesThatFinishAsTheyStartStopAfterABoundedChain) {
    MachineWorld world;
    // The frame moves Idle to Done through jump. Done finishes inside its own start and loop sends
    // it back to itself, so each entry nests in the one before. The first switch counts towards
    // the limit: with a limit of 8, there would be one entry from Idle and seven from Done itself.
    world.Set("jump").Set("Done.finishOnStart").Set("loop").Start().Frames();
    const auto& log = world.target->log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "Done.start"), TestStateMachine::MAX_NESTED_SWITCHES);
    EXPECT_TRUE(world.capture.Contains("[State Machine]: Too many switches at once, staying in state 3."));
    EXPECT_TRUE(world.machine->IsPlaying());
    EXPECT_EQ(world.machine->CurrentState(), TestState::Done);

    // The machine is still sound: the chain's last entry is the one a stop ends.
    world.target->log.clear();
    // The log was cleared, so the single Done.end shows that the stop ends one entry, not one for
    // each nested start.
    world.Unset("loop").Stop();
    EXPECT_EQ(world.target->log, Log{"Done.end"});
}

// States that finish through a tween, on frames of 1/8 s so that the delay ends on a whole frame.
class TweenDrivenStateTest : public testing::Test {
protected:
    // 0.125 is exact in binary, so adding up frames brings no rounding error; four frames make 0.5
    // s.
    static constexpr double FRAME = 0.125;
    static constexpr int DELAY_FRAMES = 4;

    // The world member is constructed before SetUp runs, so the tween component is created while
    // its runtime exists.
    void SetUp() override {
        TweenInitModule module;
        module.CreateComponent();
    }
    // Passes the 1/8 s step explicitly; world.Frames would use the runtime's default step and
    // upset the frame counts below.
    void Frames(int count) { world.runtime.StepFrames(count, FRAME); }

    MachineWorld world;
};

TEST_F(TweenDrivenStateTest, OnFinishWaitsForTheTweenThatFinishesTheState) {
    // The delay flag is set before the start so that Walking sees it on entry. Setting go
    // afterwards makes the next frame leave Idle.
    world.Set("Walking.finishAfterDelay").Start().Set("go");
    Frames(1);
    ASSERT_EQ(world.machine->CurrentState(), TestState::Walking);
    Frames(DELAY_FRAMES - 2);  // the delay has not run out yet, however its first frame counts
    EXPECT_EQ(world.machine->CurrentState(), TestState::Walking);
    // Steps at most four more frames, so a tween that never finishes the state fails the test
    // instead of looping forever.
    EXPECT_TRUE(
        world.runtime.StepUntil([&] { return world.machine->CurrentState() == TestState::Done; }, DELAY_FRAMES, FRAME));
}

TEST_F(TweenDrivenStateTest, TheTweenOfAStateLeftMeanwhileFinishesNothing) {
    world.Set("Walking.finishAfterDelay").Start().Set("go");
    Frames(1);
    // With go still set, Idle would return to Walking on a later frame and start a new delay.
    world.Unset("go").Set("back");
    Frames(1);
    ASSERT_EQ(world.machine->CurrentState(), TestState::Idle);
    world.Unset("back");
    // Eight frames last 1 s, twice the delay, so the tween left over from Walking has had time to
    // run out. Had its finish counted, Done would have been entered.
    Frames(DELAY_FRAMES * 2);
    EXPECT_EQ(world.machine->CurrentState(), TestState::Idle);
    EXPECT_EQ(std::count(world.target->log.begin(), world.target->log.end(), "Done.start"), 0);
}

TEST(AbstractStateMachineTest, AnInactiveObjectPausesTheMachineWhereItStands) {
    MachineWorld world;
    world.Start().Frames();
    world.object->SetActive(false);
    // The condition is already met, yet two frames bring neither an update nor a switch while the
    // object is inactive.
    world.Set("go").Frames(2);
    EXPECT_EQ(world.target->log, (Log{"Idle.start", "Idle.update"}));
    world.object->SetActive(true);
    // One frame is enough to reach Walking: the machine goes on from Idle with its next update,
    // without another start.
    world.Frames();
    EXPECT_EQ(world.machine->CurrentState(), TestState::Walking);
}

TEST(AbstractStateMachineTest, IsFoundThroughTheMachineInterface) {
    MachineWorld world;
    // The lookup by interface must give the very machine that was added, so that calls through
    // either pointer act on the same state.
    IStateMachine* machine = world.object->GetComponent<IStateMachine>();
    ASSERT_EQ(machine, world.machine);
    machine->StartMachine();
    world.Set("jump").Frames();
    EXPECT_EQ(machine->GetCurentState(), static_cast<int>(TestState::Done));
    machine->StopMachine();
    EXPECT_FALSE(world.machine->IsPlaying());
}

}  // namespace
}  // namespace curbside::test
