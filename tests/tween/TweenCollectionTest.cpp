// Groups of tweens reporting once when all have completed, and the empty-handle helpers.

#include "TweenFixture.h"

#include "core/tween/TweenCaseCollection.h"
#include "core/tween/TweenExtensions.h"

#include <vector>

namespace tweentest {
namespace {

using curbside::Tween;
using curbside::TweenCase;
using curbside::TweenCaseCollection;

// A frame is 1/8 s, so the members end on frames 2, 6 and 4. The longest is registered in the
// middle, so a collection that followed its last registered tween would report on frame 4 instead
// of 6.
TEST_F(TweenFixture, ACollectionReportsOnceAfterItsLastTween) {
    std::vector<int> completions;
    int frame = 0;
    auto collection = Tween::BeginTweenCaseCollection();
    Tween::DelayedCall(0.25f, [] {});
    Tween::DelayedCall(0.75f, [] {});
    Tween::DelayedCall(0.5f, [] {});
    Tween::EndTweenCaseCollection();
    Tween::DelayedCall(2.0f, [] {});  // registered after the end: not a member
    // The listener captures the counter by reference, which is why it is declared outside the
    // loop: each report records the frame being run.
    collection->OnComplete([&] { completions.push_back(frame); });
    EXPECT_EQ(collection->TweenCases().size(), 3u);
    // Twelve frames are 1.5 s, so the 2 s tween is still running at the end and would hold the
    // collection back if it counted as a member.
    for (frame = 1; frame <= 12; ++frame) {
        Frames(1);
        EXPECT_EQ(collection->IsComplete(), frame >= 6) << frame;
    }
    EXPECT_EQ(completions, std::vector<int>{6});
}

TEST_F(TweenFixture, AnEmptyCollectionIsComplete) {
    auto collection = Tween::BeginTweenCaseCollection();
    Tween::EndTweenCaseCollection();
    EXPECT_TRUE(collection->IsComplete());
    // Holds without the begin and end calls too.
    EXPECT_TRUE(TweenCaseCollection().IsComplete());
}

TEST_F(TweenFixture, AKilledCollectionNeverReports) {
    bool reported = false;
    auto collection = std::make_shared<TweenCaseCollection>();
    collection + Tween::DelayedCall(0.25f, [] {}) + Tween::DelayedCall(0.5f, [] {});
    collection->OnComplete([&] { reported = true; });
    // One frame leaves both members running, as they need two and four; the six frames after the
    // kill would outlast both.
    Frames(1);
    collection->Kill();
    Frames(6);
    EXPECT_FALSE(reported);
    EXPECT_FALSE(collection->IsComplete());
}

TEST_F(TweenFixture, CompletingACollectionFinishesEveryMemberOnTheNextStep) {
    int reports = 0;
    auto collection = std::make_shared<TweenCaseCollection>();
    float a = 0, b = 0;
    collection->AddTween(Tween::DoFloat(0, 1, 10, [&](float v) { a = v; }));
    collection->AddTween(Tween::DoFloat(0, 2, 10, [&](float v) { b = v; }));
    collection->OnComplete([&] { ++reports; });
    collection->Complete();
    // Left alone, the 10 s tweens would need 80 frames to reach their results.
    Frames(1);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_EQ(reports, 1);
}

TEST_F(TweenFixture, ACollectionKeptOnlyByItsTweensStillReports) {
    bool reported = false;
    {
        // The handle goes out of scope before any frame runs, so only what the tweens hold can
        // keep the collection and its listener alive.
        auto collection = Tween::BeginTweenCaseCollection();
        Tween::DelayedCall(0.25f, [] {});
        Tween::EndTweenCaseCollection();
        collection->OnComplete([&] { reported = true; });
    }
    Frames(2);
    EXPECT_TRUE(reported);
}

TEST_F(TweenFixture, KillAndCompleteActiveAcceptEmptyAndFinishedHandles) {
    TweenCase::Ptr empty;
    EXPECT_FALSE(curbside::KillActive(empty));
    EXPECT_FALSE(curbside::CompleteActive(empty));

    auto running = Tween::DelayedCall(10, [] {});
    EXPECT_TRUE(curbside::CompleteActive(running));
    // No frame runs between the two calls, so the first must change the tween's state at once.
    EXPECT_FALSE(curbside::CompleteActive(running)) << "already completed";
    auto other = Tween::DelayedCall(10, [] {});
    EXPECT_TRUE(curbside::KillActive(other));
    EXPECT_FALSE(curbside::KillActive(other)) << "already killed";

    int completions = 0;
    // The null sits between two tweens to show that the group call carries on past it.
    std::vector<TweenCase::Ptr> group{Tween::DelayedCall(10, [&] { ++completions; }), nullptr,
                                      Tween::DelayedCall(10, [&] { ++completions; })};
    curbside::CompleteActive(group);
    Frames(1);
    EXPECT_EQ(completions, 2);
    std::vector<TweenCase::Ptr> toKill{Tween::DelayedCall(10, [] {}), nullptr};
    curbside::KillActive(toKill);
    // Checked without running a frame: the kill mark is set immediately, ahead of the tween's
    // removal.
    EXPECT_TRUE(toKill[0]->IsKilling());
}

}  // namespace
}  // namespace tweentest
