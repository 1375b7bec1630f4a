// How the three passes step tweens: time modes, delays, completion and one-shots.

#include "TweenFixture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace tweentest {
namespace {

using curbside::Tween;
using curbside::TweenCase;
using curbside::UpdateMethod;

// Drives the runtime in whole frames of 1/8 s and numbers them, so a callback can record the frame
// it ran in and a test can compare that number with the arithmetic of delay and duration.
class PassTest : public TweenFixture {
protected:
    // The base set-up goes first because it prepares the runtime. A fixed step of 1/16 s makes a
    // 16-step fixed tween end in frame 8, just like an 8-step per-frame one.
    void SetUp() override {
        TweenFixture::SetUp();
        engine::Time::SetFixedDeltaTime(static_cast<float>(FRAME / 2));  // two exact fixed steps a frame
    }
    // Number of the frame being stepped, starting at 1; it stays 0 until the first Frame(), so a
    // recorded 0 means "before any frame".
    int frame = 0;
    void Frame() {
        // Counted before stepping, so callbacks that run inside the step see the number of their
        // own frame.
        ++frame;
        Frames(1);
    }
};

struct TimeScaleCase {
    bool unscaled;
    float expectedAfterFourFrames;
};

class TimeScaleTest : public PassTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(TimeScaleTest, OnlyUnscaledTweensRunWhileTimeIsStopped) {
    engine::Time::SetTimeScale(0);
    // Starts at a value the 0 to 1 tween cannot produce, so an untouched -1 proves the setter was
    // not called, not even with the start value 0.
    float value = -1;
    Tween::DoFloat(
        0, 1, 1, [&](float v) { value = v; }, 0, GetParam().unscaled);
    // Four frames of 1/8 s are 0.5 s of real time, half of the 1 s duration, hence 0.5 for the
    // unscaled case.
    for (int i = 0; i < 4; ++i) Frame();
    if (GetParam().unscaled)
        EXPECT_FLOAT_EQ(value, GetParam().expectedAfterFourFrames);
    else
        EXPECT_EQ(value, -1) << "a scaled tween must not even be invoked";
}

INSTANTIATE_TEST_SUITE_P(Modes, TimeScaleTest, ::testing::Values(TimeScaleCase{false, 0}, TimeScaleCase{true, 0.5f}));

TEST_F(PassTest, ACompletedScaledTweenWaitsForTimeToMoveAgain) {
    bool done = false;
    auto tween = Tween::DoFloat(0, 1, 1, [](float) {});
    tween->OnComplete([&] { done = true; });
    engine::Time::SetTimeScale(0);
    // Complete() only asks for the end; the listener runs when a pass next steps the tween, and a
    // scaled tween is not stepped while the time scale is 0.
    tween->Complete();
    Frame();
    EXPECT_FALSE(done);
    engine::Time::SetTimeScale(1);
    Frame();
    EXPECT_TRUE(done);
}

// The same 1 s tween with a 0.5 s delay on each list. On Update the delay takes frames 1 to 4, the
// first invoke comes in frame 5 and the end at 1.5 s, frame 12. The other two lists ignore the
// delay, so they invoke in frame 1 and end at 1 s, frame 8.
struct DelayCase {
    UpdateMethod list;
    int firstInvokeFrame;
    int completeFrame;
};

class DelayTest : public PassTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTest, OnlyThePerFrameListWaitsOutTheDelay) {
    const DelayCase& c = GetParam();
    std::vector<int> invokedOn;
    int completedOn = 0;
    Tween::DoFloat(
        0, 1, 1.0f, [&](float) { invokedOn.push_back(frame); }, 0.5f, false, c.list)
        ->OnComplete([&] { completedOn = frame; });
    // Sixteen frames reach past the latest expected end, frame 12, so a late completion is
    // recorded with its real frame instead of staying 0.
    for (int i = 0; i < 16; ++i) Frame();
    ASSERT_FALSE(invokedOn.empty());
    EXPECT_EQ(invokedOn.front(), c.firstInvokeFrame);
    EXPECT_EQ(completedOn, c.completeFrame);
}

INSTANTIATE_TEST_SUITE_P(Lists, DelayTest,
                         ::testing::Values(DelayCase{UpdateMethod::Update, 5, 12},
                                           DelayCase{UpdateMethod::LateUpdate, 1, 8},
                                           DelayCase{UpdateMethod::FixedUpdate, 1, 8}));

TEST_F(PassTest, SetDelayRestartsTheWait) {
    int invokes = 0;
    auto tween = Tween::DoFloat(
        0, 1, 1, [&](float) { ++invokes; }, 0.25f);
    Frame();
    // One frame (0.125 s) of the first wait is already spent. If SetDelay kept that time, the wait
    // would end in frame 2 and the first invoke would come in frame 3; with a restart, frames 2
    // and 3 are the wait and frame 4 invokes.
    tween->SetDelay(0.25f);
    Frame();
    Frame();
    EXPECT_EQ(invokes, 0);
    Frame();
    EXPECT_EQ(invokes, 1);
}

struct CompleteCase {
    bool paused;
    float delay;
    // One invoke a frame: three frames give 3, a pause after the second gives 2, and a 5 s delay
    // gives 0.
    int invokesBeforeFinal;  // Invoke calls before Complete() was asked
};

class CompleteTest : public PassTest, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(CompleteTest, CompleteFinishesOnTheNextStepWithTheFinalValue) {
    const CompleteCase& c = GetParam();
    std::vector<float> values;
    int listeners = 0;
    auto tween = Tween::DoFloat(
        0, 10, 1, [&](float v) { values.push_back(v); }, c.delay);
    tween->OnComplete([&] { ++listeners; });
    Frame();
    Frame();
    if (c.paused) tween->Pause();
    // Steps once with the pause in force, which is what separates the paused case (2 values) from
    // the running one (3).
    Frame();
    ASSERT_EQ(static_cast<int>(values.size()), c.invokesBeforeFinal);
    tween->Complete();
    // Complete() lifts the pause at once, before any step; otherwise the paused tween would not be
    // stepped to its end.
    EXPECT_FALSE(tween->IsPaused());
    Frame();
    // A tween still waiting out its delay skips Invoke and goes straight to its final value.
    ASSERT_EQ(static_cast<int>(values.size()), c.invokesBeforeFinal + (c.delay > 0 ? 1 : 2));
    EXPECT_FLOAT_EQ(values.back(), 10.0f);
    EXPECT_EQ(listeners, 1);
    EXPECT_FALSE(tween->IsActive);
    // One more frame shows that the finished tween has left its list and that its listener is not
    // called a second time.
    Frame();
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 0);
    EXPECT_EQ(listeners, 1);
}

INSTANTIATE_TEST_SUITE_P(States, CompleteTest,
                         ::testing::Values(CompleteCase{true, 0, 2}, CompleteCase{false, 0, 3},
                                           CompleteCase{false, 5.0f, 0}));

TEST_F(PassTest, CompleteOnAKilledTweenHasNoVisibleEffect) {
    int listeners = 0;
    float value = 0;
    auto tween = Tween::DoFloat(0, 10, 1, [&](float v) { value = v; });
    tween->OnComplete([&] { ++listeners; });
    Frame();
    tween->Kill();
    tween->Complete();
    Frame();
    Frame();
    EXPECT_EQ(listeners, 0);
    // One frame of 1/8 s on a 0 to 10 tween gives 1.25; a Complete() that still worked after
    // Kill() would have written 10.
    EXPECT_FLOAT_EQ(value, 1.25f);
}

// Delays that are not positive. NaN is among them because every ordered comparison with it is
// false, so a plain "delay <= 0" test would let it through to a tween that could not finish.
class ImmediateDelayedCallTest : public PassTest, public ::testing::WithParamInterface<float> {};

TEST_P(ImmediateDelayedCallTest, CallsBackBeforeReturningAnEmptyHandle) {
    int calls = 0;
    auto handle = Tween::DelayedCall(GetParam(), [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 0);
    EXPECT_EQ(Tween::DelayedCall(GetParam(), nullptr), nullptr);  // no callback is fine too
}

INSTANTIATE_TEST_SUITE_P(NotPositive, ImmediateDelayedCallTest,
                         ::testing::Values(0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()));

TEST_F(PassTest, DelayedCallFiresWhenItsTimeHasPassed) {
    int firedOn = 0;
    // 0.5 s is four frames of 1/8 s, and the call comes in the frame that reaches the time, not in
    // the one after.
    Tween::DelayedCall(0.5f, [&] { firedOn = frame; });
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(firedOn, 4);
}

TEST_F(PassTest, AZeroDurationCompletesOnTheFirstStep) {
    std::vector<float> values;
    Tween::DoFloat(2, 5, 0, [&](float v) { values.push_back(v); });
    Frame();
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 5.0f);
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 0);
}

TEST_F(PassTest, AZeroDurationStepWithoutTimeLeavesProgressUsable) {
    std::vector<float> values;
    engine::Time::SetTimeScale(0);
    // Unscaled, so that the Frame() below still moves it while the time scale is 0.
    Tween::DoFloat(
        2, 5, 0, [&](float v) { values.push_back(v); }, 0, true);
    runtime->Step(0);  // a frame with no time at all
    // Zero elapsed over zero duration would be 0/0, a NaN. Writing nothing in this step is
    // allowed, but a NaN must not reach the setter, nor stay behind and spoil the next step.
    EXPECT_TRUE(values.empty() || !std::isnan(values.back()));
    Frame();
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 5.0f);
}

TEST_F(PassTest, ATweenStartedByAListenerRunsInTheSamePass) {
    std::vector<std::pair<int, float>> steps;
    // The delay is one frame, so the listener fires in frame 1. The tween it starts joins the pass
    // already running and takes a full step there: 0.125 / 0.5 = 0.25.
    Tween::DelayedCall(static_cast<float>(FRAME),
                       [&] { Tween::DoFloat(0, 1, 0.5f, [&](float v) { steps.emplace_back(frame, v); }); });
    Frame();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].first, 1);
    EXPECT_FLOAT_EQ(steps[0].second, 0.25f);
}

TEST_F(PassTest, DoColorInterpolatesAllFourChannels) {
    glm::vec4 seen(0.0f);
    Tween::DoColor(glm::vec4(0, 0, 0, 1), glm::vec4(1, 0.5f, 0.25f, 0), 0.5f, [&](const glm::vec4& c) { seen = c; });
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(seen.r, 0.5f);
    EXPECT_FLOAT_EQ(seen.g, 0.25f);
    EXPECT_FLOAT_EQ(seen.b, 0.125f);
    EXPECT_FLOAT_EQ(seen.a, 0.5f);
    Frame();
    Frame();
    // Compared exactly: the last step must land on the target itself, not on a rounded
    // interpolation.
    EXPECT_EQ(seen, glm::vec4(1, 0.5f, 0.25f, 0));
}

TEST_F(PassTest, AConditionWaitEndsWhenItsCallbackCompletesIt) {
    int checks = 0;
    bool done = false;
    Tween::DoWaitForCondition([&](curbside::SystemTweenCases::Condition& wait) {
        // The fourth check ends the wait, and its listener runs in that same frame. The extra
        // frame at the end shows that the condition is not asked again.
        if (++checks == 4) wait.Complete();
    })->OnComplete([&] { done = true; });
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
    Frame();
    EXPECT_EQ(checks, 4);
}

// An offset counts passes of the chosen list, not frames. Asked during the Update pass of frame 2,
// offset 1 on Update means frame 3, but on LateUpdate it means frame 2, whose late pass is still
// to come. Four fixed passes at two a frame end in frame 2.
struct NextFrameCase {
    UpdateMethod list;
    int framesOffset;
    bool fromInsideAPass;  // asked by a per-frame listener in frame 2
    int expectedFrame;
};

class NextFrameTest : public PassTest, public ::testing::WithParamInterface<NextFrameCase> {};

TEST_P(NextFrameTest, FiresOnTheChosenPassOfItsList) {
    const NextFrameCase& c = GetParam();
    std::vector<int> firedOn;
    auto request = [&] { Tween::NextFrame([&] { firedOn.push_back(frame); }, c.framesOffset, false, c.list); };
    if (c.fromInsideAPass)
        Tween::DelayedCall(static_cast<float>(2 * FRAME), request);
    else
        request();
    for (int i = 0; i < 6; ++i) Frame();
    ASSERT_EQ(firedOn.size(), 1u);
    EXPECT_EQ(firedOn[0], c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Requests, NextFrameTest,
                         ::testing::Values(NextFrameCase{UpdateMethod::Update, 1, false, 1},
                                           NextFrameCase{UpdateMethod::Update, 3, false, 3},
                                           NextFrameCase{UpdateMethod::Update, 1, true, 3},
                                           NextFrameCase{UpdateMethod::Update, 2, true, 4},
                                           NextFrameCase{UpdateMethod::LateUpdate, 1, true, 2},
                                           NextFrameCase{UpdateMethod::LateUpdate, 2, false, 2},
                                           NextFrameCase{UpdateMethod::FixedUpdate, 1, false, 1},
                                           NextFrameCase{UpdateMethod::FixedUpdate, 4, false, 2}));

TEST_F(PassTest, ListenersRunOnceInTheOrderTheyWereAdded) {
    std::vector<int> order;
    auto tween = Tween::DelayedCall(0.25f, [&] { order.push_back(1); });
    tween->OnComplete([&] { order.push_back(2); })->OnComplete([&] { order.push_back(3); });
    // A null listener is accepted and skipped; the calls before it keep their order, with the
    // DelayedCall callback itself as the first listener.
    tween->OnComplete(nullptr);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(PassTest, PassCountersCountEveryPass) {
    Frame();
    Frame();
    EXPECT_EQ(Tween::UpdateFramesCount(), 2);
    EXPECT_EQ(Tween::LateUpdateFramesCount(), 2);
    EXPECT_EQ(Tween::FixedUpdateFramesCount(), 4);
}

}  // namespace
}  // namespace tweentest

namespace tweentest {

namespace {
// Each tween finishes within the step that starts it and starts the next one.
void StartChain(int& started) {
    // The counter is captured by reference through the whole chain, so it must outlive every step
    // of the tweens.
    ++started;
    curbside::Tween::DoFloat(0, 1, 0.01f, [](float) {})->OnComplete([&started] { StartChain(started); });
}
}  // namespace

TEST_F(TweenFixture, AChainOfTweensShorterThanAFrameCannotHoldThePassForever) {
    engine::LogCapture log;
    int started = 0;
    StartChain(started);
    Frames(1);  // returns: the chain is cut at the bound and carries on next pass
    // One tween lasts 0.01 s against a 0.125 s frame, and each is stepped in the pass that starts
    // it, so only the bound on starts within a pass ends the frame. The upper limit leaves a
    // little room for how the bound is counted.
    EXPECT_GT(started, 10000);
    EXPECT_LT(started, 10010);
    EXPECT_EQ(log.Count("started within one pass"), 1);
    const int afterFirst = started;
    Frames(1);
    EXPECT_GT(started, afterFirst);
}

}  // namespace tweentest
