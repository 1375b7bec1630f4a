// How long tween objects live, where their memory comes from, and which delta each kind of
// tween is stepped with.

#include "TweenFixture.h"

#include "core/tween/TransformTweenCases.h"
#include "core/tween/TweenPool.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tweentest {
namespace {

using curbside::Tween;
using curbside::TweenCase;
using curbside::UpdateMethod;

// The scenario ends the tween; the list must then let go of it within `frames` frames.
struct EndCase {
    const char* name;
    std::function<void(const TweenCase::Ptr&)> end;  // given the last outside handle
    // Kill, Complete and RemoveAll get one frame, so that a pass can take the tween out of its
    // list. DestroyObject gets 0: everything must be gone when it returns.
    int frames;
};

// TweenFixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class TweenEndTest : public TweenFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, TheListLetsGoOfAnEndedTween) {
    // Counts are compared with this baseline rather than with 0, so tweens alive elsewhere don't
    // matter.
    const long before = TweenCase::LiveCount();
    bool stepped = false;
    // Only the raw pointer is kept. The returned handle dies with this statement, leaving the list
    // as the sole owner. At 1000 s the tween can't finish by itself within the frames stepped
    // here.
    TweenCase* tween = Tween::DoFloat(0, 1, 1000, [&](float) { stepped = true; }).get();
    Frames(1);
    EXPECT_TRUE(stepped);
    ASSERT_EQ(TweenCase::LiveCount(), before + 1) << "a registered tween lives on without outside handles";
    // The count just checked shows that the pointer is still valid. The handle made here is a
    // temporary, gone after the call, so nothing outside keeps the tween alive while the frames
    // run.
    GetParam().end(TweenCase::Ptr(tween));
    Frames(GetParam().frames);
    EXPECT_EQ(TweenCase::LiveCount(), before);
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, TweenEndTest,
                         ::testing::Values(EndCase{"Kill", [](const TweenCase::Ptr& t) { t->Kill(); }, 1},
                                           EndCase{"Complete", [](const TweenCase::Ptr& t) { t->Complete(); }, 1},
                                           EndCase{"RemoveAll", [](const TweenCase::Ptr&) { Tween::RemoveAll(); }, 1},
                                           EndCase{"DestroyObject",
                                                   [](const TweenCase::Ptr&) { Tween::DestroyObject(); }, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A collection and its members keep each other alive (the members' listeners hold the
// collection, which holds the members) until the members leave the engine. Every way of ending
// them must break that cycle, including a member that is killed without ever being started.
enum class Unstarted { None, Member, JoinsAfterItsKill };

// Declared ahead because the case struct names the class in a function pointer, while the class
// takes the struct as its parameter type.
class CollectionEndTest;

struct CollectionEndCase {
    const char* name;
    Unstarted unstarted;
    void (*end)(CollectionEndTest& test, curbside::TweenCaseCollection& collection);
};

// The members are public because the cases' lambdas call them from outside the class.
class CollectionEndTest : public TweenFixture, public ::testing::WithParamInterface<CollectionEndCase> {
public:
    void Frame() { Frames(1); }
    // The old runtime is destroyed before the next is built; assigning alone would have both alive
    // for a moment. host is not renewed, so don't use it after this call.
    void NewRuntime() {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
    }
};

TEST_P(CollectionEndTest, TheCollectionAndItsMembersAreFreed) {
    const CollectionEndCase& c = GetParam();
    const long before = TweenCase::LiveCount();
    // Watches the collection without keeping it alive.
    std::weak_ptr<curbside::TweenCaseCollection> watched;
    {
        // The inner block ends the test's own handles before the final checks, so that only a
        // remaining cycle could keep the objects alive. Both tweens made before
        // EndTweenCaseCollection() join the collection.
        auto collection = Tween::BeginTweenCaseCollection();
        Tween::DelayedCall(1000, [] {});
        Tween::DoFloat(0, 1, 1000, [](float) {});
        Tween::EndTweenCaseCollection();
        collection->OnComplete([] {});
        // Made but never registered, so it has no slot in a list and no pass would step it.
        auto unstarted = curbside::MakeTween<curbside::SystemTweenCases::Default>();
        // The kill has to come before AddTween here: this case is about a member that is already
        // ending when it joins.
        if (c.unstarted == Unstarted::JoinsAfterItsKill) unstarted->Kill();
        if (c.unstarted != Unstarted::None) collection->AddTween(unstarted);
        watched = collection;
        Frame();
        c.end(*this, *collection);
    }
    // Gives the engine a pass to let go of what was killed, now without outside handles. It is
    // also the frame in which the listener case destroys the host, and after NewRuntime it runs on
    // the new runtime.
    Frame();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(TweenCase::LiveCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CollectionEndTest,
    ::testing::Values(
        CollectionEndCase{"Kill", Unstarted::None, [](CollectionEndTest&, auto& collection) { collection.Kill(); }},
        CollectionEndCase{"KillWithAnUnstartedMember", Unstarted::Member,
                          [](CollectionEndTest&, auto& collection) { collection.Kill(); }},
        CollectionEndCase{"KillWithAMemberKilledBeforeItJoined", Unstarted::JoinsAfterItsKill,
                          [](CollectionEndTest&, auto& collection) { collection.Kill(); }},
        CollectionEndCase{"RemoveAll", Unstarted::None, [](CollectionEndTest&, auto&) { Tween::RemoveAll(); }},
        CollectionEndCase{"DestroyObject", Unstarted::None, [](CollectionEndTest&, auto&) { Tween::DestroyObject(); }},
        CollectionEndCase{"DestroyObjectFromAListener", Unstarted::None,
                          [](CollectionEndTest&, auto&) {
                              // Due after one frame, so the host is destroyed from within a
                              // running pass and not between frames as in the case before.
                              Tween::DelayedCall(static_cast<float>(FRAME), [] { Tween::DestroyObject(); });
                          }},
        CollectionEndCase{"NewRuntime", Unstarted::None, [](CollectionEndTest& test, auto&) { test.NewRuntime(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame is stepped, so it is the change of runtime that has to release the tween, not a pass.
TEST_F(TweenFixture, ANewRuntimeLetsGoOfTheOldRunsTweens) {
    const long before = TweenCase::LiveCount();
    Tween::DoFloat(0, 1, 1000, [](float) {});
    ASSERT_EQ(TweenCase::LiveCount(), before + 1);
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();  // resets the statics
    EXPECT_EQ(TweenCase::LiveCount(), before);
}

// The handle is dropped at once. Over 2 frames of 0.125 s progress goes 0.5, then 1, which
// completes the tween; the third frame shows that the listener isn't called again.
TEST_F(TweenFixture, AnUnheldTweenRunsToTheEndAndCallsItsListeners) {
    int completed = 0;
    Tween::DoFloat(0, 1, static_cast<float>(2 * FRAME), [](float) {})->OnComplete([&] { ++completed; });
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 0);
}

TEST_F(TweenFixture, AFloatTweenWithoutACallbackStillCompletes) {
    bool completed = false;
    Tween::DoFloat(0, 1, static_cast<float>(FRAME), nullptr)->OnComplete([&] { completed = true; });
    Frames(2);
    EXPECT_TRUE(completed);
}

// Neither the same list nor another one may take the tween twice. It keeps slot 0 of the update
// list, and the late list stays empty.
TEST_F(TweenFixture, RegisteringARegisteredTweenAgainGivesItNoSecondSlot) {
    auto tween = Tween::DoFloat(0, 1, 1000, [](float) {});
    Tween::AddTween(tween, UpdateMethod::Update);
    Tween::AddTween(tween, UpdateMethod::LateUpdate);
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::Update), 1);
    EXPECT_EQ(Tween::ActiveCount(UpdateMethod::LateUpdate), 0);
    EXPECT_EQ(tween->ActiveID, 0);
    // Taken while the tween is alive, so one fewer is expected after the kill.
    const long before = TweenCase::LiveCount();
    tween->Kill();
    // The test's own handle would keep the object alive whatever the list did.
    tween.reset();
    Frames(1);
    EXPECT_EQ(TweenCase::LiveCount(), before - 1) << "one kill frees the only slot";
}

TEST_F(TweenFixture, AFinishedTweensMemoryServesTheNextOne) {
    if (!curbside::TweenPool::Recycles()) GTEST_SKIP() << "this build hands tween memory to the heap";
    // Keeps only the address, for comparison. The tween is freed in the next frame, so this
    // pointer must not be dereferenced after that.
    const TweenCase* firstAddress = Tween::DoFloat(0, 1, 1000, [](float) {})->Kill().get();
    Frames(1);
    ASSERT_EQ(Tween::ActiveCount(UpdateMethod::Update), 0);
    // The same kind of tween, so it asks for a block of the same size as the one just freed.
    auto second = Tween::DoFloat(0, 1, 1000, [](float) {});
    EXPECT_EQ(second.get(), firstAddress);
}

// Mixes three kinds of tween, 60 in all, since a few could land on a line boundary by chance. The
// vector holds every handle, so no block is reused and all the addresses differ.
TEST_F(TweenFixture, PooledTweensStartOnACacheLine) {
    if (!curbside::TweenPool::Recycles()) GTEST_SKIP() << "this build hands tween memory to the heap";
    auto* target = engine::GameObject::Create("Target")->transform();
    std::vector<TweenCase::Ptr> tweens;
    for (int i = 0; i < 20; ++i) {
        tweens.push_back(Tween::DoFloat(0, 1, 1000, [](float) {}));
        tweens.push_back(Tween::DelayedCall(1000, [] {}));
        tweens.push_back(curbside::DOMove(target, glm::vec3(1), 1000));
    }
    for (const auto& tween : tweens)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(tween.get()) % curbside::TweenPool::LINE, 0u);
}

// Under a time scale of one half every kind of tween advances with the delta of its time mode.
struct DeltaCase {
    const char* name;
    bool unscaled;
    bool typed;  // a transform tween rather than a float one
    // Progress after two frames. Each tween runs from 0 to 1 in 1 s, so its value equals the time
    // it was given.
    float expectedAfterTwoFrames;
};

class TweenDeltaTest : public TweenFixture, public ::testing::WithParamInterface<DeltaCase> {};

TEST_P(TweenDeltaTest, EachTweenAdvancesWithTheDeltaOfItsTimeMode) {
    engine::Time::SetTimeScale(0.5f);
    auto* mover = engine::GameObject::Create("Mover")->transform();
    float value = 0;
    // Two of each kind, the other mode first, so that the step before gets the other delta.
    for (bool unscaled : {!GetParam().unscaled, GetParam().unscaled}) {
        if (GetParam().typed) {
            auto* decoy = engine::GameObject::Create("Decoy")->transform();
            // The mover gets the mode under test and the decoy the other one, so a delta carried
            // over from the decoy's step would show in the mover's position.
            curbside::DOMove(unscaled == GetParam().unscaled ? mover : decoy, glm::vec3(1, 0, 0), 1, 0, unscaled);
        } else {
            Tween::DoFloat(
                0, 1, 1,
                [&value, mine = unscaled == GetParam().unscaled](float v) {
                    // mine is worked out when the tween is made, so each callback keeps its own
                    // answer while the loop variable moves on. Only the tween under test writes
                    // the value.
                    if (mine) value = v;
                },
                0, unscaled);
        }
    }
    Frames(2);
    const float reached = GetParam().typed ? mover->position().x : value;
    EXPECT_FLOAT_EQ(reached, GetParam().expectedAfterTwoFrames);
}

// Scaled: 2 frames * 0.125 s * 0.5 = 0.125. Unscaled: 2 * 0.125 s = 0.25. The two results differ
// by a factor of two, so using the wrong delta can't pass.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenDeltaTest,
                         ::testing::Values(DeltaCase{"ScaledFloat", false, false, 0.125f},
                                           DeltaCase{"UnscaledFloat", true, false, 0.25f},
                                           DeltaCase{"ScaledMove", false, true, 0.125f},
                                           DeltaCase{"UnscaledMove", true, true, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tweentest
