// Callbacks are kept in one of several places depending on their size and kind (inline in the
// tween, in a std::function, in the listener list); whichever it is, a tween must call the same
// callbacks with the same values, in the same order, and let go of what they capture.

#include "TweenFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tweentest {
namespace {

using curbside::Tween;
using curbside::TweenCase;

std::vector<float>* functionPointerSink = nullptr;
void RecordToSink(float value) {
    functionPointerSink->push_back(value);
}

struct FloatCallbackCase {
    const char* name;
    // Starts DoFloat(2, 4, 0.5 s) with a callback of one kind that records into seen.
    std::function<TweenCase::Ptr(std::vector<float>& seen)> start;
};

class FloatCallbackTest : public TweenFixture, public ::testing::WithParamInterface<FloatCallbackCase> {};

TEST_P(FloatCallbackTest, EveryKindOfCallbackSeesEachStepAndTheResult) {
    std::vector<float> seen;
    functionPointerSink = &seen;
    bool completed = false;
    GetParam().start(seen)->OnComplete([&] { completed = true; });
    Frames(4);  // four steps of 1/8 s: the last one completes
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 3.0f, 3.5f, 4.0f, 4.0f})) << "four steps, then the final value";
    EXPECT_TRUE(completed);
}

constexpr float FROM = 2;
constexpr float TO = 4;
constexpr float TIME = 0.5f;

INSTANTIATE_TEST_SUITE_P(
    Kinds, FloatCallbackTest,
    ::testing::Values(
        FloatCallbackCase{"SmallLambda",
                          [](std::vector<float>& seen) {
                              return Tween::DoFloat(FROM, TO, TIME, [&seen](float v) { seen.push_back(v); });
                          }},
        FloatCallbackCase{"LargeLambda",
                          [](std::vector<float>& seen) {
                              std::vector<float>* unused = nullptr;
                              return Tween::DoFloat(FROM, TO, TIME, [a = &seen, unused, b = &seen](float v) {
                                  (unused ? unused : a == b ? a : b)->push_back(v);
                              });
                          }},
        FloatCallbackCase{"CapturesAString",
                          [](std::vector<float>& seen) {
                              std::string label = "a label long enough to live on the heap";
                              return Tween::DoFloat(FROM, TO, TIME, [&seen, label](float v) {
                                  if (!label.empty()) seen.push_back(v);
                              });
                          }},
        FloatCallbackCase{"StdFunction",
                          [](std::vector<float>& seen) {
                              std::function<void(float)> callback = [&seen](float v) { seen.push_back(v); };
                              return Tween::DoFloat(FROM, TO, TIME, callback);
                          }},
        FloatCallbackCase{"FunctionPointer",
                          [](std::vector<float>&) { return Tween::DoFloat(FROM, TO, TIME, &RecordToSink); }},
        FloatCallbackCase{"MutableSmallLambda",
                          [](std::vector<float>& seen) {
                              return Tween::DoFloat(FROM, TO, TIME,
                                                    [out = &seen](float v) mutable { out->push_back(v); });
                          }},
        FloatCallbackCase{"MutableCountingLambda",
                          [](std::vector<float>& seen) {
                              // The count lives in the stored copy: each step must reach the same one.
                              return Tween::DoFloat(FROM, TO, TIME, [out = &seen, calls = 0](float v) mutable {
                                  out->push_back(v);
                                  if (++calls > 5) out->clear();
                              });
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

// Ends whose difference is not exact in float: every step must give start + (result - start) *
// progress, computed in float, and the last value must be the result itself.
TEST_F(TweenFixture, AFloatTweenGivesTheFormulasValuesAndEndsOnItsResultExactly) {
    struct Ends {
        float start;
        float result;
    };
    for (Ends ends : {Ends{0.1f, 0.7f}, Ends{-3.3f, 1e-3f}, Ends{1e7f, 1e7f + 1.0f}, Ends{5.0f, 5.0f}}) {
        std::vector<float> seen;
        auto tween = Tween::DoFloat(ends.start, ends.result, 0.3f, [&seen](float v) { seen.push_back(v); });
        const auto* made = static_cast<const curbside::SystemTweenCases::Float*>(tween.get());
        EXPECT_EQ(made->ResultValue(), ends.result);
        Frames(3);
        ASSERT_EQ(seen.size(), 4u) << ends.start;
        float progress = 0;
        for (int step = 0; step < 3; ++step) {
            progress += std::min(static_cast<float>(FRAME) / 0.3f, 1.0f);
            const float expected = ends.start + (ends.result - ends.start) * progress;
            EXPECT_EQ(seen[static_cast<std::size_t>(step)], expected) << ends.start << " step " << step;
        }
        EXPECT_EQ(seen.back(), ends.result) << ends.start;
    }
}

TEST_F(TweenFixture, AnEmptyStdFunctionCallbackOnlyRunsOutItsTime) {
    std::function<void(float)> empty;
    bool completed = false;
    Tween::DoFloat(0, 1, static_cast<float>(FRAME), empty)->OnComplete([&] { completed = true; });
    Frames(1);
    EXPECT_TRUE(completed);
}

TEST_F(TweenFixture, ListenersOfEveryKindRunInTheOrderTheyWereAdded) {
    std::vector<int> order;
    std::string label = "kept alive by the listener until the tween is gone";
    curbside::SimpleCallback asFunction = [&order] { order.push_back(2); };
    Tween::DelayedCall(static_cast<float>(FRAME), nullptr)
        ->OnComplete([&order] { order.push_back(1); })  // small: kept inline
        ->OnComplete(asFunction)
        ->OnComplete([&order] { order.push_back(3); })  // small, but no longer the first
        ->OnComplete([&order, label] { order.push_back(static_cast<int>(label.size() > 0) * 4); });
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

// An owned easing is kept apart from the tween, with the listeners that do not fit it; a tween
// that has one still keeps its first small listener inline, in order, and lets go of the easing
// when it goes.
TEST_F(TweenFixture, AnOwnedEasingChangesNeitherTheListenersNorTheirOrder) {
    struct Squared : curbside::Ease::IEasingFunction {
        float Interpolate(float p) const override { return p * p; }
    };
    auto easing = std::make_shared<Squared>();
    std::vector<float> seen;
    std::vector<int> order;
    curbside::SimpleCallback asFunction = [&order] { order.push_back(2); };
    {
        auto tween = Tween::DoFloat(0, 1, 0.5f, [&seen](float v) { seen.push_back(v); });
        tween->SetCustomEasing(easing)
            ->OnComplete([&order] { order.push_back(1); })
            ->OnComplete(asFunction)
            ->OnComplete([&order] { order.push_back(3); });
        EXPECT_EQ(easing.use_count(), 2);
        Frames(4);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.0625f, 0.25f, 0.5625f, 1.0f, 1.0f}));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(easing.use_count(), 1) << "the ended tween let go of its easing";
}

TEST_F(TweenFixture, AStdFunctionListenerAddedFirstStillPrecedesALaterSmallOne) {
    std::vector<int> order;
    curbside::SimpleCallback asFunction = [&order] { order.push_back(1); };
    Tween::DelayedCall(static_cast<float>(FRAME), nullptr)->OnComplete(asFunction)->OnComplete([&order] {
        order.push_back(2);
    });
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenFixture, AListenerAddedWhileTheTweenCompletesIsNotCalledAndNothingLeaks) {
    const long before = TweenCase::LiveCount();
    auto watched = std::make_shared<int>(0);
    int lateCalls = 0;
    {
        auto tween = Tween::DelayedCall(static_cast<float>(FRAME), nullptr);
        TweenCase* raw = tween.get();
        tween->OnComplete([raw, &lateCalls] { raw->OnComplete([&lateCalls] { ++lateCalls; }); });
        tween->OnComplete([watched] { ++*watched; });
    }
    Frames(3);
    EXPECT_EQ(*watched, 1);
    EXPECT_EQ(lateCalls, 0) << "a tween completes once";
    EXPECT_EQ(watched.use_count(), 1) << "the removed tween let go of its listeners";
    EXPECT_EQ(TweenCase::LiveCount(), before);
}

TEST_F(TweenFixture, AKilledTweenLetsGoOfItsCapturesAtTheEndOfThePass) {
    auto watched = std::make_shared<int>(0);
    auto tween = Tween::DoFloat(0, 1, 100, [watched](float) {});
    tween->OnComplete([watched] {});
    ASSERT_EQ(watched.use_count(), 3);
    tween->Kill();
    Frames(1);
    EXPECT_EQ(watched.use_count(), 2) << "the listener goes with the slot; the callback with the tween";
    tween.reset();
    EXPECT_EQ(watched.use_count(), 1);
}

}  // namespace
}  // namespace tweentest
