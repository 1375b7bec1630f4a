// Waits for an animator to stop playing and for a particle system to die out.

#include "TweenFixture.h"

#include "core/tween/AnimationTweenCases.h"
#include "core/tween/ParticleTweenCases.h"
#include "engine/Animator.h"
#include "engine/particles/ParticleSystem.h"

#include <functional>
#include <limits>

namespace tweentest {
namespace {

using curbside::TweenCase;
using curbside::UpdateMethod;
using engine::GameObject;

// The waits of a test share one counter: those started through Wait all add to completions, so a
// test with two of them checks both at once. A step of Frames is an eighth of a second, which
// makes the half-second "Pop" four frames long and the burst's quarter-second cycle two.
class WaitForEndTest : public TweenFixture {
protected:
    // A half-second "Pop" that stops at its end, and a looping "Idle".
    engine::Animator* MakeAnimator() {
        auto* animator = GameObject::Create("Passenger")->AddComponent<engine::Animator>();
        // The states pose nothing; their length and loop flag are all that a wait can depend on
        // here.
        auto still = [](engine::Transform&, float, float) {};
        animator->AddState("Pop", 0.5f, false, still);
        animator->AddState("Idle", 0.5f, true, still);
        return animator;
    }
    // A quarter-second cycle that bursts three particles living lifetime seconds at its start.
    engine::ParticleSystem* MakeBurst(float lifetime = 0.5f) {
        auto* system = GameObject::Create("Poof")->AddComponent<engine::ParticleSystem>();
        system->settings.duration = 0.25f;
        // With both values equal the three particles die together, by default at 0.5 s, well after
        // the 0.25 s cycle is over.
        system->settings.startLifetime = {lifetime, lifetime};
        system->settings.bursts = {{0, 3}};
        system->Play();
        return system;
    }
    // The listener is attached before any frame runs, so an end on the very first step would be
    // counted too. Tests may drop the returned pointer: the wait goes on without it. The start
    // function must return a tween even for a null target, since OnComplete is called on it
    // unchecked.
    TweenCase::Ptr Wait(std::function<TweenCase::Ptr()> start) {
        TweenCase::Ptr tween = start();
        tween->OnComplete([this] { ++completions; });
        return tween;
    }
    int completions = 0;
};

TEST_F(WaitForEndTest, WaitsWithoutATimeLimitAndTakesItsTrailingParameters) {
    engine::Animator* animator = MakeAnimator();
    animator->Play("Idle");
    const TweenCase::Ptr tweens[] = {curbside::WaitForEnd(animator, 0.25f, true, UpdateMethod::LateUpdate),
                                     curbside::WaitForEnd(MakeBurst(), 0.25f, true, UpdateMethod::LateUpdate)};
    for (const TweenCase::Ptr& tween : tweens) {
        // The largest float as duration means that elapsed time cannot end the wait; the target
        // has to.
        EXPECT_EQ(tween->Duration(), std::numeric_limits<float>::max());
        EXPECT_FLOAT_EQ(tween->Delay(), 0.25f);
        EXPECT_TRUE(tween->IsUnscaled());
        EXPECT_EQ(tween->GetUpdateMethod(), UpdateMethod::LateUpdate);
    }
    EXPECT_EQ(curbside::Tween::ActiveCount(UpdateMethod::LateUpdate), 2);
}

TEST_F(WaitForEndTest, CompletesOnceWhenAStateThatDoesNotLoopReachesItsEnd) {
    engine::Animator* animator = MakeAnimator();
    animator->Play("Pop");
    Wait([&] { return curbside::WaitForEnd(animator); });
    // Three frames are 0.375 s of the 0.5 s state, so it still plays; three more make 0.75 s, past
    // its end.
    Frames(3);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_EQ(completions, 0);
    Frames(3);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(completions, 1);
    // Further frames with the animator still stopped show that the listener is not called a second
    // time.
    Frames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(WaitForEndTest, ALoopingStatePlaysOnUntilTheAnimatorIsDisabled) {
    engine::Animator* animator = MakeAnimator();
    animator->Play("Idle");
    Wait([&] { return curbside::WaitForEnd(animator); });
    // Twenty frames are 2.5 s, five rounds of the loop, so reaching the end of a round does not
    // count as stopping.
    Frames(20);
    EXPECT_EQ(completions, 0);
    // Disabling counts as a normal end and calls the listener, unlike destroying the animator.
    animator->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(WaitForEndTest, CompletesOnceWhenTheLastParticleHasDied) {
    engine::ParticleSystem* system = MakeBurst();
    Wait([&] { return curbside::WaitForEnd(system); });
    // After 0.25 s the cycle's length has passed but the particles have half their life left, so
    // the wait must follow the particles and not the cycle.
    Frames(2);
    EXPECT_TRUE(system->IsAlive());
    EXPECT_EQ(completions, 0);
    Frames(4);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_EQ(completions, 1);
}

TEST_F(WaitForEndTest, AnAliveChildKeepsTheParticleWaitGoing) {
    engine::ParticleSystem* parent = GameObject::Create("Effect")->AddComponent<engine::ParticleSystem>();
    engine::ParticleSystem* child = MakeBurst();
    // The parent is given no burst and no Play call, so the wait on it hangs on the child's three
    // particles, alive at 0.25 s and gone by 0.75 s.
    child->transform()->SetParent(parent->transform());
    Wait([&] { return curbside::WaitForEnd(parent); });
    Frames(2);
    EXPECT_EQ(completions, 0);
    Frames(4);
    EXPECT_EQ(completions, 1);
}

// Whether the target goes alone or with its object.
TEST_F(WaitForEndTest, ADestroyedTargetEndsTheWaitWithoutItsListener) {
    for (bool withObject : {false, true}) {
        engine::Animator* animator = MakeAnimator();
        animator->Play("Idle");
        // A looping state and particles that live 100 s cannot end by themselves within these
        // three frames, so a completion could only come from the destruction.
        engine::ParticleSystem* system = MakeBurst(100);
        Wait([&] { return curbside::WaitForEnd(animator); });
        Wait([&] { return curbside::WaitForEnd(system); });
        Frames(1);
        for (engine::Component* target :
             {static_cast<engine::Component*>(animator), static_cast<engine::Component*>(system)}) {
            if (withObject)
                engine::Destroy(target->gameObject());
            else
                engine::Destroy(target);
        }
        Frames(2);
        EXPECT_EQ(completions, 0) << (withObject ? "with its object" : "alone");
        // An empty list also means that the second pass starts with no waits left over from the
        // first.
        EXPECT_EQ(curbside::Tween::ActiveCount(UpdateMethod::Update), 0);
    }
}

TEST_F(WaitForEndTest, NullTargetsEndTheirWaitsOnTheFirstStep) {
    // The casts pick the overload; a bare nullptr would fit both pointer types and not compile.
    Wait([] { return curbside::WaitForEnd(static_cast<engine::Animator*>(nullptr)); });
    Wait([] { return curbside::WaitForEnd(static_cast<engine::ParticleSystem*>(nullptr)); });
    Frames(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(curbside::Tween::ActiveCount(UpdateMethod::Update), 0);
}

}  // namespace
}  // namespace tweentest
