// Registration, removal and compaction of the three tween lists.

#include "TweenFixture.h"

#include "core/tween/TweenExtensions.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <numeric>

#include <string>
#include <vector>

namespace tweentest {
namespace {

using curbside::Tween;
using curbside::TweenCase;
using curbside::UpdateMethod;

// A tween that never ends by itself during a test.
TweenCase::Ptr LongTween(UpdateMethod list = UpdateMethod::Update) {
    return Tween::DelayedCall(
        1000.0f, [] {}, false, list);
}

struct GrowthCase {
    UpdateMethod list;
    int capacity;
    const char* name;
};

class GrowthTest : public TweenFixture, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(GrowthTest, AFullListGrowsByFiftyAndWarnsEveryTime) {
    const GrowthCase& c = GetParam();
    host->Initialise(c.capacity, c.capacity, c.capacity, false);
    engine::LogCapture log;
    std::vector<TweenCase::Ptr> tweens;
    for (int i = 0; i < c.capacity; ++i) tweens.push_back(LongTween(c.list));
    EXPECT_EQ(log.Count("was adjusted"), 0);

    tweens.push_back(LongTween(c.list));
    std::string expected = std::string("[Tween]: The amount of the tweens (") + c.name +
                           ") was adjusted. Current size - " + std::to_string(c.capacity + 50) +
                           ". Change the default amount to prevent performance leak!";
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, expected);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(Tween::ActiveCount(c.list), c.capacity + 1);

    for (int i = 0; i < 50; ++i) tweens.push_back(LongTween(c.list));
    EXPECT_EQ(log.Count("was adjusted"), 2);
    EXPECT_TRUE(log.Contains("Current size - " + std::to_string(c.capacity + 100)));
}

INSTANTIATE_TEST_SUITE_P(Lists, GrowthTest,
                         ::testing::Values(GrowthCase{UpdateMethod::Update, 300, "update"},
                                           GrowthCase{UpdateMethod::FixedUpdate, 30, "fixed"},
                                           GrowthCase{UpdateMethod::LateUpdate, 0, "late"}));

TEST_F(TweenFixture, TheDefaultListTakesThreeHundredTweensWithoutGrowing) {
    engine::LogCapture log;
    std::vector<TweenCase::Ptr> tweens;
    for (int i = 0; i < 300; ++i) tweens.push_back(LongTween());
    EXPECT_EQ(Tween::UpdateTweens().size(), 300u);
    EXPECT_EQ(log.Count("was adjusted"), 0);
    tweens.push_back(LongTween());
    EXPECT_EQ(Tween::UpdateTweens().size(), 350u);
    EXPECT_TRUE(log.Contains("(update) was adjusted. Current size - 350."));
}

struct CompactionCase {
    std::vector<int> killed;  // slots killed out of five
};

class CompactionTest : public TweenFixture, public ::testing::WithParamInterface<CompactionCase> {};

TEST_P(CompactionTest, SurvivorsMoveDownInOrderAfterThePass) {
    std::vector<TweenCase::Ptr> tweens;
    for (int i = 0; i < 5; ++i) tweens.push_back(LongTween());
    for (int slot : GetParam().killed) tweens[static_cast<std::size_t>(slot)]->Kill();
    std::vector<TweenCase::Ptr> survivors;
    for (int i = 0; i < 5; ++i)
        if (std::find(GetParam().killed.begin(), GetParam().killed.end(), i) == GetParam().killed.end())
            survivors.push_back(tweens[static_cast<std::size_t>(i)]);

    Frames(1);  // removes the killed tweens at its end
    for (int slot : GetParam().killed) EXPECT_EQ(tweens[static_cast<std::size_t>(slot)]->ActiveID, -1);
    const int live = static_cast<int>(survivors.size());
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), live);

    Frames(1);  // compacts at its start (an emptied list waits for its next registration)
    if (live == 0) {
        auto next = LongTween();
        EXPECT_EQ(next->ActiveID, 0);
        EXPECT_EQ(Tween::MaxActiveLookupID(UpdateMethod::Update), 0);
        return;
    }
    EXPECT_EQ(Tween::MaxActiveLookupID(UpdateMethod::Update), live - 1);
    for (int i = 0; i < live; ++i) {
        EXPECT_EQ(Tween::UpdateTweens()[static_cast<std::size_t>(i)], survivors[static_cast<std::size_t>(i)]);
        EXPECT_EQ(survivors[static_cast<std::size_t>(i)]->ActiveID, i);
    }
    for (std::size_t i = static_cast<std::size_t>(live); i < 5; ++i) EXPECT_EQ(Tween::UpdateTweens()[i], nullptr);
}

INSTANTIATE_TEST_SUITE_P(KillPatterns, CompactionTest,
                         ::testing::Values(CompactionCase{{2, 4}}, CompactionCase{{4}}, CompactionCase{{0}},
                                           CompactionCase{{1, 2}}, CompactionCase{{0, 1, 2, 3, 4}},
                                           CompactionCase{{3, 4}}));

TEST_F(TweenFixture, RegistrationCompactsAMarkedListFirst) {
    std::vector<TweenCase::Ptr> tweens;
    for (int i = 0; i < 5; ++i) tweens.push_back(LongTween());
    tweens[1]->Kill();
    Frames(1);
    auto added = LongTween();
    EXPECT_EQ(added->ActiveID, 4);
    EXPECT_EQ(tweens[4]->ActiveID, 3);
    EXPECT_EQ(Tween::UpdateTweens()[4], added);
}

TEST_F(TweenFixture, ATweenStartedWhileAPassCompactsIsSteppedThenAndLandsBehindTheOthers) {
    std::vector<TweenCase::Ptr> tweens;
    for (int i = 0; i < 5; ++i) tweens.push_back(LongTween());
    TweenCase::Ptr added;
    int addedSteps = 0;
    bool slotMatched = false;
    Tween::DelayedCall(static_cast<float>(2 * FRAME), [&] {
        added = Tween::DoFloat(0, 1, 100, [&](float) { ++addedSteps; });
        slotMatched = Tween::UpdateTweens()[static_cast<std::size_t>(added->ActiveID)] == added;
    });
    tweens[1]->Kill();
    Frames(1);  // slot 1 freed: the next pass compacts as it walks
    Frames(1);  // the delayed call ends in that walk and starts another tween
    EXPECT_TRUE(slotMatched) << "ActiveID names the tween's slot at every moment";
    EXPECT_EQ(addedSteps, 1);
    Frames(1);
    const std::vector<TweenCase::Ptr> expected{tweens[0], tweens[2], tweens[3], tweens[4], added};
    ASSERT_EQ(Tween::ActiveCount(UpdateMethod::Update), 5);
    EXPECT_EQ(Tween::MaxActiveLookupID(UpdateMethod::Update), 4);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Tween::UpdateTweens()[i], expected[i]) << i;
        EXPECT_EQ(expected[i]->ActiveID, static_cast<int>(i));
    }
}

// A listener that runs while a pass compacts the list, after some tweens have moved down, sees
// every registered tween once, in the slot its ActiveID names; the list-wide operations reach
// each of them once.
TEST_F(TweenFixture, AListenerSeesEveryTweenOnceWhileAPassCompacts) {
    std::vector<TweenCase::Ptr> tweens;
    for (int i = 0; i < 6; ++i) tweens.push_back(LongTween());
    std::vector<TweenCase*> seen;
    int pausedSeen = 0;
    Tween::DelayedCall(static_cast<float>(2 * FRAME), [&] {
        auto slots = Tween::UpdateTweens();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i]) continue;
            seen.push_back(slots[i].get());
            EXPECT_EQ(slots[i]->ActiveID, static_cast<int>(i));
        }
        Tween::PauseAll();
        for (auto& tween : tweens) pausedSeen += tween->IsPaused() ? 1 : 0;
        Tween::RemoveAll();
    });
    tweens[1]->Kill();
    Frames(1);  // slot 1 freed: the next pass moves the four behind it down before the delayed call
    Frames(1);
    std::vector<TweenCase*> expected{tweens[0].get(), tweens[2].get(), tweens[3].get(), tweens[4].get(),
                                     tweens[5].get()};
    EXPECT_EQ(seen.size(), expected.size() + 1) << "the five and the delayed call itself";
    for (TweenCase* tween : expected) EXPECT_EQ(std::count(seen.begin(), seen.end(), tween), 1);
    EXPECT_EQ(pausedSeen, 5);
    EXPECT_EQ(Tween::KillingCount(UpdateMethod::Update), 0) << "every kill was removed at the end of the pass";
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 0);
    for (std::size_t i = 0; i < Tween::UpdateTweens().size(); ++i) EXPECT_EQ(Tween::UpdateTweens()[i], nullptr) << i;
}

// A listener starts tweens in a pass that compacts a list of ten: nine long tweens, some of them
// killed the frame before, and the delayed call in the last slot, so that no slot is left behind
// the highest used one. The list grows only when its live count reaches its length; either way
// the new tweens are stepped in that pass, in the order they were started, and end up behind the
// others.
struct LateStartCase {
    const char* name;
    std::vector<int> killed;  // of the nine long tweens
    int started;
    bool grows;
};

class LateStartTest : public TweenFixture, public ::testing::WithParamInterface<LateStartCase> {};

TEST_P(LateStartTest, AListGrowsOnlyWhenItsLiveCountReachesItsLength) {
    const LateStartCase& c = GetParam();
    const long before = TweenCase::LiveCount();
    host->Initialise(10, 10, 10, false);
    engine::LogCapture log;
    {
        std::vector<TweenCase::Ptr> tweens;
        for (int i = 0; i < 9; ++i) tweens.push_back(LongTween());
        std::vector<TweenCase::Ptr> started;
        std::vector<int> stepped;
        Tween::DelayedCall(static_cast<float>(2 * FRAME), [&] {
            for (int i = 0; i < c.started; ++i)
                started.push_back(Tween::DoFloat(0, 1, 1000, [&stepped, i](float) { stepped.push_back(i); }));
        });
        for (int slot : c.killed) tweens[static_cast<std::size_t>(slot)]->Kill();
        Frames(1);  // removes the killed ones: the next pass compacts
        Frames(1);  // the delayed call ends in that walk and starts the new tweens
        std::vector<int> inOrder(static_cast<std::size_t>(c.started));
        std::iota(inOrder.begin(), inOrder.end(), 0);
        EXPECT_EQ(stepped, inOrder) << "each new tween is stepped once, in the pass that started it";
        EXPECT_EQ(log.Count("was adjusted"), c.grows ? 1 : 0);
        EXPECT_EQ(Tween::UpdateTweens().size(), c.grows ? 60u : 10u);

        Frames(1);
        std::vector<TweenCase::Ptr> expected;
        for (int i = 0; i < 9; ++i)
            if (std::find(c.killed.begin(), c.killed.end(), i) == c.killed.end())
                expected.push_back(tweens[static_cast<std::size_t>(i)]);
        expected.insert(expected.end(), started.begin(), started.end());
        ASSERT_EQ(Tween::ActiveCount(UpdateMethod::Update), static_cast<int>(expected.size()));
        EXPECT_EQ(Tween::MaxActiveLookupID(UpdateMethod::Update), static_cast<int>(expected.size()) - 1);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(Tween::UpdateTweens()[i], expected[i]) << i;
            EXPECT_EQ(expected[i]->ActiveID, static_cast<int>(i)) << i;
        }
        Tween::RemoveAll();
        Frames(1);
    }
    EXPECT_EQ(TweenCase::LiveCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Starts, LateStartTest,
                         ::testing::Values(LateStartCase{"OneBehindLiveTweensAtTheTop", {0, 1, 2, 3, 4}, 1, false},
                                           LateStartCase{"OneBehindFreeSlotsAtTheTop", {4, 5, 6, 7, 8}, 1, false},
                                           LateStartCase{"UpToTheLength", {0, 2, 4, 6, 8}, 5, false},
                                           LateStartCase{"OnePastTheLength", {1, 3}, 3, true},
                                           LateStartCase{"OnePastTheLengthAfterWaiting", {0, 1, 2, 3, 4}, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// While new tweens wait for the walk to give them a slot, the list-wide operations reach them and
// a kill removes them at the end of the pass like any other.
TEST_F(TweenFixture, ATweenStartedWhenNoSlotIsLeftBehindTheOthersIsStillInTheList) {
    const long before = TweenCase::LiveCount();
    host->Initialise(4, 4, 4, false);
    {
        std::vector<TweenCase::Ptr> tweens;
        for (int i = 0; i < 3; ++i) tweens.push_back(LongTween());
        std::vector<TweenCase::Ptr> started;
        int steps = 0;
        Tween::DelayedCall(static_cast<float>(2 * FRAME), [&] {
            for (int i = 0; i < 2; ++i) started.push_back(Tween::DoFloat(0, 1, 1000, [&](float) { ++steps; }));
            EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 4);
            Tween::Pause(UpdateMethod::Update);
            started[1]->Kill();
        });
        tweens[0]->Kill();
        tweens[1]->Kill();
        Frames(1);
        Frames(1);
        EXPECT_EQ(steps, 0) << "paused before its first step";
        EXPECT_TRUE(started[0]->IsPaused());
        EXPECT_EQ(started[1]->ActiveID, -1) << "removed at the end of the pass";
        EXPECT_EQ(Tween::KillingCount(UpdateMethod::Update), 0);
        EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 2);
        Tween::Resume(UpdateMethod::Update);
        Frames(1);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(Tween::UpdateTweens().size(), 4u);
        EXPECT_EQ(started[0]->ActiveID, 1);
        EXPECT_EQ(Tween::UpdateTweens()[1], started[0]);
        Tween::RemoveAll();
        Frames(1);
    }
    EXPECT_EQ(TweenCase::LiveCount(), before);
}

TEST_F(TweenFixture, KillingTwiceQueuesTheTweenOnce) {
    std::vector<TweenCase::Ptr> tweens;
    for (int i = 0; i < 3; ++i) tweens.push_back(LongTween());
    tweens[0]->Kill();
    tweens[0]->Kill();
    EXPECT_EQ(Tween::KillingCount(UpdateMethod::Update), 1);
    Frames(2);
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 2);
    EXPECT_EQ(tweens[1]->ActiveID, 0);
    EXPECT_EQ(tweens[2]->ActiveID, 1);
}

// The kill queue outgrows its first block in one pass, and a tween killed by what a removed
// tween lets go of is removed at the end of the same pass.
TEST_F(TweenFixture, EveryKillOfAPassIsRemovedAtItsEndEvenOnesQueuedDuringTheRemoval) {
    std::vector<TweenCase::Ptr> tweens;
    for (int i = 0; i < 100; ++i) tweens.push_back(LongTween());
    // Killing the last of them when it is released.
    struct KillOnRelease {
        TweenCase::Ptr target;
        ~KillOnRelease() {
            if (target) target->Kill();
        }
    };
    auto guard = std::make_shared<KillOnRelease>();
    guard->target = tweens[99];
    tweens[10]->OnComplete([guard] {});
    guard.reset();
    for (int i = 0; i < 60; ++i) tweens[static_cast<std::size_t>(i)]->Kill();
    EXPECT_EQ(Tween::KillingCount(UpdateMethod::Update), 60);
    Frames(1);
    EXPECT_EQ(Tween::KillingCount(UpdateMethod::Update), 0);
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 39);
    EXPECT_TRUE(tweens[99]->IsKilling());
    EXPECT_EQ(tweens[99]->ActiveID, -1);
    Frames(1);
    for (int i = 60; i < 99; ++i) EXPECT_EQ(tweens[static_cast<std::size_t>(i)]->ActiveID, i - 60);
}

TEST_F(TweenFixture, KillingATweenThatWasNeverStartedLeavesOtherSlotsAlone) {
    auto registered = LongTween();
    auto unstarted = curbside::MakeTween<curbside::SystemTweenCases::Default>();
    unstarted->Kill();
    Frames(2);
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 1);
    EXPECT_EQ(Tween::UpdateTweens()[0], registered);
    EXPECT_EQ(registered->ActiveID, 0);
    EXPECT_TRUE(registered->IsActive);
}

TEST_F(TweenFixture, StartingTwiceOrAfterAKillRegistersNothingMore) {
    auto tween = LongTween();
    tween->StartTween();
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 1);
    tween->Kill();
    Frames(1);
    tween->StartTween();
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 0);
}

TEST_F(TweenFixture, TheUpdateMethodIsFixedOnceRegistered) {
    auto tween = LongTween(UpdateMethod::LateUpdate);
    tween->SetUpdateMethod(UpdateMethod::Update);
    EXPECT_EQ(tween->GetUpdateMethod(), UpdateMethod::LateUpdate);
    tween->Kill();
    Frames(1);
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::LateUpdate), 0);
}

TEST_F(TweenFixture, PauseReachesTweensAboveTheLiveCountBeforeCompaction) {
    std::vector<TweenCase::Ptr> tweens;
    for (int i = 0; i < 4; ++i) tweens.push_back(LongTween());
    tweens[0]->Kill();
    Frames(1);  // slot 0 freed, the list is not compacted yet: live tweens sit at 1..3
    Tween::Pause(UpdateMethod::Update);
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(tweens[static_cast<std::size_t>(i)]->IsPaused()) << i;
    Tween::Resume(UpdateMethod::Update);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(tweens[static_cast<std::size_t>(i)]->IsPaused()) << i;
}

struct PerListCase {
    void (*apply)();
    bool updatePaused, fixedPaused, latePaused;
    bool updateKilled, fixedKilled, lateKilled;
};

class PerListTest : public TweenFixture, public ::testing::WithParamInterface<PerListCase> {};

TEST_P(PerListTest, PauseResumeAndRemoveActOnTheirLists) {
    const PerListCase& c = GetParam();
    auto u = LongTween(UpdateMethod::Update);
    auto f = LongTween(UpdateMethod::FixedUpdate);
    auto l = LongTween(UpdateMethod::LateUpdate);
    c.apply();
    EXPECT_EQ(u->IsPaused(), c.updatePaused);
    EXPECT_EQ(f->IsPaused(), c.fixedPaused);
    EXPECT_EQ(l->IsPaused(), c.latePaused);
    EXPECT_EQ(u->IsKilling(), c.updateKilled);
    EXPECT_EQ(f->IsKilling(), c.fixedKilled);
    EXPECT_EQ(l->IsKilling(), c.lateKilled);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, PerListTest,
    ::testing::Values(PerListCase{[] { Tween::Pause(UpdateMethod::FixedUpdate); }, false, true, false, false, false,
                                  false},
                      PerListCase{[] { Tween::PauseAll(); }, true, true, true, false, false, false},
                      PerListCase{[] {
                                      Tween::PauseAll();
                                      Tween::Resume(UpdateMethod::LateUpdate);
                                  },
                                  true, true, false, false, false, false},
                      PerListCase{[] {
                                      Tween::PauseAll();
                                      Tween::ResumeAll();
                                  },
                                  false, false, false, false, false, false},
                      PerListCase{[] { Tween::Remove(UpdateMethod::Update); }, false, false, false, true, false, false},
                      PerListCase{[] { Tween::RemoveAll(); }, false, false, false, true, true, true}));

TEST_F(TweenFixture, AnUnknownListRegistersNothing) {
    auto tween = curbside::MakeTween<curbside::SystemTweenCases::Default>();
    tween->SetUpdateMethod(static_cast<UpdateMethod>(7));
    tween->StartTween();
    EXPECT_FALSE(tween->IsActive);
    for (auto list : {UpdateMethod::Update, UpdateMethod::FixedUpdate, UpdateMethod::LateUpdate})
        EXPECT_EQ(Tween::ActiveCount(list), 0);
    EXPECT_EQ(Tween::NextFrame([] {}, 1, false, static_cast<UpdateMethod>(3)), nullptr);
}

TEST_F(TweenFixture, ASecondHostDoesNotStepTheListsAgain) {
    auto* second = engine::GameObject::Create("Second")->AddComponent<Tween>();
    EXPECT_EQ(Tween::Instance(), host);
    int steps = 0;
    Tween::DoFloat(0, 1, 100, [&](float) { ++steps; });
    Frames(3);
    EXPECT_EQ(steps, 3);
    EXPECT_NE(second, Tween::Instance());
}

TEST_F(TweenFixture, DestroyObjectFromAListenerEmptiesEveryList) {
    auto a = LongTween(UpdateMethod::Update);
    auto b = LongTween(UpdateMethod::LateUpdate);
    bool laterStepped = false;
    Tween::DelayedCall(FRAME, [] { Tween::DestroyObject(); });
    Tween::DoFloat(0, 1, 100, [&](float) { laterStepped = true; });
    Frames(1);
    EXPECT_FALSE(laterStepped);
    for (auto list : {UpdateMethod::Update, UpdateMethod::FixedUpdate, UpdateMethod::LateUpdate})
        EXPECT_EQ(Tween::ActiveCount(list), 0);
    EXPECT_EQ(Tween::UpdateTweens()[0], nullptr);
    KillActive(a);  // a handle left over from before the reset is harmless
    auto c = LongTween();
    Frames(2);
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 1);
    EXPECT_EQ(c->ActiveID, 0);
}

// A listener resets the lists in the middle of a pass and then starts more tweens than the pass
// has walked past, once in a pass that moves tweens down over a free slot and once in one that
// moves nothing: every new tween must keep a slot of its own. In a list of ten the new tweens
// fill it exactly, which must not grow it.
struct ResetInPassCase {
    const char* name;
    bool freeSlotBefore;
    int capacity;
};

class ResetInPassTest : public TweenFixture, public ::testing::WithParamInterface<ResetInPassCase> {};

TEST_P(ResetInPassTest, TweensStartedRightAfterTheResetKeepTheirSlots) {
    const ResetInPassCase& c = GetParam();
    const long before = TweenCase::LiveCount();
    host->Initialise(c.capacity, c.capacity, c.capacity, false);
    engine::LogCapture log;
    {
        auto first = LongTween();
        auto second = LongTween();
        std::vector<TweenCase::Ptr> started;
        Tween::DelayedCall(2 * FRAME, [&started] {
            Tween::DestroyObject();
            for (int i = 0; i < 10; ++i) started.push_back(LongTween());
        });
        auto fourth = LongTween();
        if (c.freeSlotBefore) first->Kill();
        Frames(1);
        Frames(1);  // the delayed call resets and starts ten tweens
        ASSERT_EQ(started.size(), 10u);
        EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 10);
        Frames(1);
        for (std::size_t i = 0; i < started.size(); ++i) {
            EXPECT_EQ(started[i]->ActiveID, static_cast<int>(i));
            EXPECT_EQ(Tween::UpdateTweens()[i], started[i]);
        }
        EXPECT_EQ(Tween::UpdateTweens().size(), static_cast<std::size_t>(c.capacity));
        EXPECT_EQ(log.Count("was adjusted"), 0);
        for (auto& tween : started) tween->Kill();
        Frames(1);
        EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 0);
        EXPECT_EQ(Tween::KillingCount(UpdateMethod::Update), 0);
    }
    EXPECT_EQ(TweenCase::LiveCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Passes, ResetInPassTest,
                         ::testing::Values(ResetInPassCase{"Compacting", true, 300},
                                           ResetInPassCase{"Plain", false, 300},
                                           ResetInPassCase{"CompactingFull", true, 10},
                                           ResetInPassCase{"PlainFull", false, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tween that waited for a slot resets the lists from its first step and starts more tweens:
// the one waiting behind it is let go of unstepped, and the new ones take the slots from 0 in
// the order they were started, whether they all wait or the first of them find slots behind the
// highest used one (once a growth has left room there).
struct ResetWhileWaitingCase {
    const char* name;
    int capacity;  // long tweens and the delayed call fill it, the call next to last
    int killed;    // the first few long tweens, the frame before
    int startedAfterReset;
    std::size_t expectedLength;
    int expectedGrowths;
};

class ResetWhileWaitingTest : public TweenFixture, public ::testing::WithParamInterface<ResetWhileWaitingCase> {};

TEST_P(ResetWhileWaitingTest, TheTweensStartedAfterTheResetTakeTheSlotsInOrder) {
    const ResetWhileWaitingCase& c = GetParam();
    const long before = TweenCase::LiveCount();
    host->Initialise(c.capacity, c.capacity, c.capacity, false);
    engine::LogCapture log;
    {
        std::vector<TweenCase::Ptr> tweens;
        std::vector<TweenCase::Ptr> started;
        int resetterSteps = 0;
        int behindSteps = 0;
        TweenCase::Ptr behind;
        auto resetter = [&](float) {
            if (++resetterSteps > 1) return;
            Tween::DestroyObject();
            for (int i = 0; i < c.startedAfterReset; ++i) started.push_back(LongTween());
        };
        for (int i = 0; i < c.capacity - 2; ++i) tweens.push_back(LongTween());
        Tween::DelayedCall(static_cast<float>(2 * FRAME), [&] {
            Tween::DoFloat(0, 1, 1000, resetter);
            behind = Tween::DoFloat(0, 1, 1000, [&](float) { ++behindSteps; });
        });
        tweens.push_back(LongTween());
        for (int i = 0; i < c.killed; ++i) tweens[static_cast<std::size_t>(i)]->Kill();
        Frames(1);
        Frames(1);  // the delayed call starts both; the first resets from its step
        EXPECT_EQ(resetterSteps, 1);
        EXPECT_EQ(behindSteps, 0);
        EXPECT_FALSE(behind->IsActive && behind->ActiveID >= 0) << "let go of by the reset";
        ASSERT_EQ(started.size(), static_cast<std::size_t>(c.startedAfterReset));
        EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), c.startedAfterReset);
        EXPECT_EQ(Tween::MaxActiveLookupID(UpdateMethod::Update), c.startedAfterReset - 1);
        for (std::size_t i = 0; i < started.size(); ++i) {
            EXPECT_EQ(started[i]->ActiveID, static_cast<int>(i));
            EXPECT_EQ(Tween::UpdateTweens()[i], started[i]);
        }
        EXPECT_EQ(Tween::UpdateTweens().size(), c.expectedLength);
        EXPECT_EQ(log.Count("was adjusted"), c.expectedGrowths);
        Tween::RemoveAll();
        Frames(1);
        EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 0);
    }
    EXPECT_EQ(TweenCase::LiveCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Resets, ResetWhileWaitingTest,
                         ::testing::Values(ResetWhileWaitingCase{"AllWait", 6, 2, 6, 6, 0},
                                           ResetWhileWaitingCase{"SomeFindSlotsFirst", 4, 1, 51, 54, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, TheHostSurvivesASceneLoad) {
    engine::SceneManager::RegisterScene("Next", [] { engine::GameObject::Create("Level"); });
    engine::SceneManager::LoadScene("Next");
    Frames(1);
    EXPECT_EQ(Tween::Instance(), host);
    float value = 0;
    Tween::DoFloat(0, 1, 0.25f, [&](float v) { value = v; });
    Frames(2);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenFixture, InvokeRoutineRunsOnTheHostUntilStopped) {
    int ticks = 0;
    auto routine = [](int* count) -> engine::Routine {
        for (;;) {
            ++*count;
            co_await engine::WaitForNextFrame{};
        }
    };
    auto handle = Tween::InvokeRoutine(routine(&ticks));
    EXPECT_TRUE(handle);
    Frames(2);
    int afterTwo = ticks;
    EXPECT_GE(afterTwo, 2);
    Tween::StopRoutine(handle);
    EXPECT_FALSE(handle);
    Frames(2);
    EXPECT_EQ(ticks, afterTwo);
}

}  // namespace
}  // namespace tweentest
