/*
 * Drives the engine clock by hand through Runtime::Step and checks what fixed steps, time scale
 * and routines make of it. Counter tallies the callbacks each frame produces; the routines append
 * to a log or raise a counter owned by the test, so the order of resumptions can be read back
 * after each step. A routine belongs to the behaviour that started it, runs at once up to its
 * first wait, and is then resumed by later steps until it ends or its owner stops it.
 */
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    int fixed = 0;
    int updates = 0;
    std::vector<float> fixedDeltas;
    void FixedUpdate() override {
        ++fixed;
        // Inside FixedUpdate deltaTime reads as the fixed step, whatever the frame's own length.
        fixedDeltas.push_back(Time::deltaTime());
    }
    void Update() override { ++updates; }
};

// Has no behaviour of its own; routines just need an enabled component to own them.
class Host : public Behaviour {};

// The log is held by reference across the wait, so it must still exist when the routine is
// resumed.
Routine WaitScaled(std::vector<std::string>& log, float s) {
    co_await WaitForSeconds{s};
    log.push_back("scaled");
}
Routine WaitReal(std::vector<std::string>& log, float s) {
    co_await WaitForSecondsRealtime{s};
    log.push_back("real");
}
Routine Frames(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await WaitForNextFrame{};
    log.push_back("frame " + std::to_string(Time::frameCount()));
    co_await WaitForFixedUpdate{};
    log.push_back(std::string("fixed ") + (Time::InFixedTimeStep() ? "inside" : "outside"));
}
Routine Child(std::vector<std::string>& log) {
    log.push_back("child begin");
    co_await WaitForNextFrame{};
    log.push_back("child end");
}
Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent begin");
    co_await Child(log);
    log.push_back("parent end");
}
// Never ends by itself. It counts before waiting, so ticks is 1 as soon as it starts and grows by
// one with each resumption.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await WaitForNextFrame{};
    }
}

}  // namespace

TEST(Time, FixedStepsAccumulateOverUnevenFrames) {
    Runtime rt;
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    // 0.015 + 0.03 + 0.005 + 0.011 = 0.061 s -> 3 fixed steps of 0.02 s, spread as the time comes.
    const double frames[] = {0.015, 0.03, 0.005, 0.011};
    // The remainder carries over: 0.015 gives no step; 0.045 gives two and leaves 0.005; 0.010
    // gives none; 0.021 gives the third and leaves 0.001.
    const int expectedTotal[] = {0, 2, 2, 3};
    for (int i = 0; i < 4; ++i) {
        rt.Step(frames[i]);
        EXPECT_EQ(c->fixed, expectedTotal[i]) << "after frame " << i;
    }
    for (float d : c->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
    EXPECT_NEAR(Time::fixedTime(), 0.06, 1e-6);
}

TEST(Time, ALongFrameIsCappedInFixedStepsAndScaledDelta) {
    RuntimeOptions o;
    o.maxFixedStepsPerFrame = 4;
    Runtime rt(o);
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    // At 0.02 s a step, 5 s would ask for 250 fixed steps; the option lets 4 run.
    rt.Step(5.0);
    EXPECT_EQ(c->fixed, 4);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
    rt.Step(0.0);  // the backlog was dropped, not carried
    EXPECT_EQ(c->fixed, 4);
}

TEST(Time, TimeScaleZeroStopsScaledTimeButNotRealTime) {
    Runtime rt;
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    h->StartRoutine(WaitScaled(log, 0.5f));
    h->StartRoutine(WaitReal(log, 0.5f));
    Time::SetTimeScale(0);
    // One real second passes, twice what the real-time wait needs, while the scaled wait makes no
    // progress.
    rt.StepFrames(60, 1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    EXPECT_EQ(c->fixed, 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_EQ(c->updates, 60);  // updates still run, with a zero delta

    Time::SetTimeScale(2);
    // Without the scale, 16 frames would be only 0.27 s and the wait would still be pending.
    rt.StepFrames(16, 1.0 / 60);  // 16 frames * 2/60 > 0.5 s
    EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

TEST(Time, TimeSinceLevelLoadCountsFromTheLastSceneLoad) {
    Runtime rt;
    // No scene is loaded here, so the level clock counts from the runtime's start: 30 * 0.1 s.
    rt.StepFrames(30, 0.1);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 3.0, 1e-4);
}

TEST(Routine, WaitsForFramesAndFixedSteps) {
    Runtime rt;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    rt.Step(0.001);  // frame 1
    h->StartRoutine(Frames(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));  // ran at once up to its first wait
    rt.Step(0.001);
    EXPECT_EQ(log.back(), "frame 2");
    rt.Step(0.001);  // no fixed step yet
    EXPECT_EQ(log.size(), 2u);
    // The accumulated time is now 0.023 s, enough for the first fixed step, and the routine
    // resumes within it.
    rt.Step(0.02);
    EXPECT_EQ(log.back(), "fixed inside");
}

TEST(Routine, NestedRoutineResumesItsCaller) {
    Runtime rt;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    RoutineHandle handle = h->StartRoutine(Parent(log));
    EXPECT_TRUE(RoutineScheduler::IsRunning(handle));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin"}));
    // One step finishes both: the child's end resumes the parent in the same frame, without
    // waiting for another.
    rt.Step(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
    EXPECT_FALSE(RoutineScheduler::IsRunning(handle));
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

TEST(Routine, StopsWhenItsOwnerIsDisabledDeactivatedOrDestroyed) {
    enum class Stop { Disable, Deactivate, Destroy, StopCall };
    for (Stop how : {Stop::Disable, Stop::Deactivate, Stop::Destroy, Stop::StopCall}) {
        // Each way of stopping gets a new runtime, so no routine or clock carries over from the
        // last one.
        Runtime rt;
        auto* h = GameObject::Create("h")->AddComponent<Host>();
        int ticks = 0;
        RoutineHandle handle = h->StartRoutine(Forever(ticks));
        rt.StepFrames(3);
        // One tick from the start itself and one for each of the three frames.
        EXPECT_EQ(ticks, 4);
        switch (how) {
            case Stop::Disable: h->SetEnabled(false); break;
            case Stop::Deactivate: h->gameObject()->SetActive(false); break;
            case Stop::Destroy: Destroy(h->gameObject()); break;
            case Stop::StopCall: h->StopRoutine(handle); break;
        }
        rt.StepFrames(3);
        // Allows one more tick after the request, but not the three that a routine still running
        // would add.
        EXPECT_LE(ticks, 5) << static_cast<int>(how);
        EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u) << static_cast<int>(how);
    }
}

TEST(Routine, ConditionIsCheckedEachFrameAndInactiveOwnersStartNothing) {
    Runtime rt;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    bool open = false;
    bool passed = false;
    // The flags are passed as parameters, not captured, because a coroutine lambda's captures live
    // in the lambda object and not in the coroutine's frame.
    auto waiter = [](bool& open, bool& passed) -> Routine {
        co_await WaitUntil{[&open] { return open; }};
        passed = true;
    };
    h->StartRoutine(waiter(open, passed));
    rt.StepFrames(5);
    EXPECT_FALSE(passed);
    open = true;
    rt.Step(0.01);
    EXPECT_TRUE(passed);

    h->SetEnabled(false);
    int ticks = 0;
    // The handle tests false, and ticks staying at 0 shows the body was not entered even up to its
    // first wait.
    EXPECT_FALSE(h->StartRoutine(Forever(ticks)));
    EXPECT_EQ(ticks, 0);
}
