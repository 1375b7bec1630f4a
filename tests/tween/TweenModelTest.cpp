// The engine against the plain model of TweenModel.h, on seeded random scenarios: tweens of every
// kind the core treats differently (float tweens with inline and held callbacks, delayed calls,
// tweens checked by a virtual Validate or by their target's handle, next-frame one-shots) in all
// three lists, with delays, zero durations, pauses, kills, completions, resets and timing
// changes, from between frames and from inside listeners and Invoke, capacities small enough that
// the lists grow, and the time scale changing (to 0 too). After every frame both sides must have
// called the same things in the same order and must agree on every tween and every list.
//
// A failure names the seed and the frame; TWEEN_MODEL_SEED=<seed> runs that scenario alone.

#include "TweenModel.h"

#include "core/init/TweenInitModule.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Weak.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace tweentest {
namespace {

using curbside::Ease;
using curbside::Tween;
using curbside::TweenCase;
using curbside::UpdateMethod;
using tweenmodel::ModelTween;
using tweenmodel::TweenModel;

// Split evenly over the shards: 2000 / 4 gives each 500 seeds. The division is a whole-number one,
// so a count that SHARDS does not divide loses its remainder.
constexpr int SCENARIOS = 2000;
constexpr int SHARDS = 4;
constexpr int FRAMES = 48;
constexpr int MAX_TWEENS = 160;  // keeps chains of starts from listeners finite

// splitmix64: every draw of a scenario is a function of the seed and of what it is for, so that
// both sides see the same plan whatever order they ask for it in.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A stream of draws fixed by seed, salt and index. The salts in use are 1 for tween plans, 2 for
// capacities, 3 for a frame's actions, 4 for its length and 5 for its time scale. A new use needs
// a salt of its own, or its draws repeat those of another stream.
class Rng {
public:
    Rng(std::uint64_t seed, std::uint64_t salt, std::uint64_t index) : s(Mix(Mix(seed ^ Mix(salt)) ^ index)) {}
    std::uint32_t Next() { return static_cast<std::uint32_t>((s = Mix(s)) >> 32); }
    // n must be positive, since it is the divisor of the remainder.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    // Keeps the top 24 bits of a draw, which a float holds exactly, and divides by 2^24. A draw of
    // 0x80000000 gives 8388608 / 16777216 = 0.5, the middle of the range.
    float Uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0f; }
    template <typename T, std::size_t N>
    T Pick(const T (&values)[N]) {
        return values[Below(static_cast<int>(N))];
    }

private:
    std::uint64_t s;
};

// A failure prints the kind as its number, 0 for InlineFloat up to 5 for NextFrame, so reordering
// these changes how a report reads.
enum class Kind { InlineFloat, HeldFloat, Delayed, Virtual, Target, NextFrame };
// The order carries meaning. World::Run takes everything from PauseList on as an operation on
// lists rather than on one tween, and OP_NAMES is indexed by these values.
enum class Op {
    Start,
    Burst,
    Kill,
    Complete,
    Pause,
    Resume,
    Reset,
    SetDelay,
    SetDuration,
    KillActive,
    CompleteActive,
    Invalidate,
    PauseList,
    ResumeList,
    RemoveList,
    PauseAll,
    ResumeAll,
};
const char* const OP_NAMES[] = {"Start",     "Burst",      "Kill",        "Complete",   "Pause",          "Resume",
                                "Reset",     "SetDelay",   "SetDuration", "KillActive", "CompleteActive", "Invalidate",
                                "PauseList", "ResumeList", "RemoveList",  "PauseAll",   "ResumeAll"};

// One step of a scenario, drawn without knowing how many tweens will exist when it runs. The value
// is a number of starts for Burst and a time for SetDelay and SetDuration; for the other
// operations it stays 0.
struct Action {
    Op op;
    std::uint32_t pick;  // which tween: pick % (tweens made so far)
    float value;
    int list;
};

// Everything about one tween, fixed by the seed and its id. Each kind reads only part of it:
// framesOffset serves NextFrame alone, startValue and resultValue the float kinds, and a delayed
// call waits its duration and ignores delay.
struct TweenPlan {
    Kind kind;
    int list;
    float duration;
    float delay;
    bool unscaled;
    Ease::Type ease;
    int framesOffset;
    bool pauseAtStart;
    float startValue;
    float resultValue;
    std::vector<std::vector<Action>> listeners;  // what each listener does
    int invokeTrigger;                           // the Invoke (1, 2, ...) that runs invokeActions; 0: none
    std::vector<Action> invokeActions;
};

// Zero is in the table, so about 7.8% of draws (70% of one in nine) are tweens that end on their
// first step with a positive delta. The uniform draws start at 0.01 and never add to these.
float PickDuration(Rng& rng) {
    static constexpr float DURATIONS[] = {0.0f, 0.02f, 0.05f, 0.125f, 0.25f, 0.3f, 0.5f, 1.0f, 1.5f};
    return rng.Chance(70) ? rng.Pick(DURATIONS) : rng.Uniform(0.01f, 2.0f);
}

// Of all draws 55% are no delay, 27% come from the table (60% of the remaining 45%) and 18% are
// uniform.
float PickDelay(Rng& rng) {
    static constexpr float DELAYS[] = {0.02f, 0.125f, 0.25f, 0.5f, 1.0f};
    if (rng.Chance(55)) return 0.0f;
    return rng.Chance(60) ? rng.Pick(DELAYS) : rng.Uniform(0.0f, 1.0f);
}

// The roll is compared with rising limits, so each branch covers the gap from the one before.
// Inside a pass 0-29 is Start, 30 Burst and 31-49 Kill; between frames 0-33, 34 and 35-49. A roll
// of 32 is thus a Kill in a pass and a Start between frames. From 50 on both tables agree.
Action MakeAction(Rng& rng, bool inPass) {
    Action action{};
    action.pick = rng.Next();
    action.list = rng.Below(3);
    const int roll = rng.Below(100);
    // From inside a pass, starting and ending tweens are what matters most.
    const int starts = inPass ? 30 : 34;
    if (roll < starts) {
        action.op = Op::Start;
    } else if (roll < starts + 1) {
        action.op = Op::Burst;
        // 20 to 59 starts in one action. With starting capacities of at most 6 this fills lists
        // quickly, and World::Run cuts the burst short once MAX_TWEENS is reached.
        action.value = static_cast<float>(20 + rng.Below(40));
    } else if (roll < 50) {
        action.op = Op::Kill;
    } else if (roll < 58) {
        action.op = Op::Complete;
    } else if (roll < 64) {
        action.op = Op::Pause;
    } else if (roll < 70) {
        action.op = Op::Resume;
    } else if (roll < 73) {
        action.op = Op::Reset;
    } else if (roll < 77) {
        action.op = Op::SetDelay;
        action.value = PickDelay(rng);
    } else if (roll < 81) {
        action.op = Op::SetDuration;
        action.value = PickDuration(rng);
    } else if (roll < 85) {
        action.op = Op::KillActive;
    } else if (roll < 89) {
        action.op = Op::CompleteActive;
    } else if (roll < 93) {
        action.op = Op::Invalidate;
    } else {
        // The repeated entries are weights: four of seven draws resume, two pause and one removes.
        // With more pauses than resumes, scenarios would drift into lists where nothing moves.
        static constexpr Op RARE[] = {Op::PauseList, Op::ResumeList, Op::RemoveList, Op::PauseAll,
                                      Op::ResumeAll, Op::ResumeList, Op::ResumeAll};
        action.op = rng.Pick(RARE);
    }
    return action;
}

// Gives 0 to maxCount actions, both ends included. All come from the caller's stream, so one more
// draw in MakeAction shifts each action after it.
std::vector<Action> MakeActions(Rng& rng, int maxCount, bool inPass) {
    std::vector<Action> actions(static_cast<std::size_t>(rng.Below(maxCount + 1)));
    for (auto& action : actions) action = MakeAction(rng, inPass);
    return actions;
}

// The order of the draws is part of what a seed means. Adding, removing or moving one gives the
// same seed a different scenario, and a seed noted from an earlier failure no longer replays it.
TweenPlan MakeTweenPlan(std::uint64_t seed, int id) {
    Rng rng(seed, 1, static_cast<std::uint64_t>(id));
    TweenPlan plan{};
    // Repeats are weights: three of eight tweens are inline floats, the other kinds get one in
    // eight each.
    static constexpr Kind KINDS[] = {Kind::InlineFloat, Kind::InlineFloat, Kind::InlineFloat, Kind::HeldFloat,
                                     Kind::Delayed,     Kind::Virtual,     Kind::Target,      Kind::NextFrame};
    plan.kind = rng.Pick(KINDS);
    // Indices of the lists, weighted in the same way: four in seven go to the update list, one to
    // the fixed and two to the late list.
    static constexpr int LISTS[] = {0, 0, 0, 0, 1, 2, 2};
    plan.list = rng.Pick(LISTS);
    plan.duration = PickDuration(rng);
    plan.delay = PickDelay(rng);
    plan.unscaled = rng.Chance(30);
    static constexpr Ease::Type EASES[] = {Ease::Type::QuadIn, Ease::Type::BackOut, Ease::Type::BounceOut};
    plan.ease = rng.Chance(75) ? Ease::Type::Linear : rng.Pick(EASES);
    plan.framesOffset = rng.Below(4);
    plan.pauseAtStart = rng.Chance(5);
    plan.startValue = rng.Uniform(-10, 10);
    plan.resultValue = rng.Uniform(-10, 10);
    // 0 to 3 listeners, each with at most two actions. A listener without actions still logs its
    // call, so the order of listeners is checked even when they do nothing.
    plan.listeners.resize(static_cast<std::size_t>(rng.Below(3) + (rng.Chance(50) ? 1 : 0)));
    for (auto& listener : plan.listeners) listener = MakeActions(rng, 2, true);
    // For the other 80% the trigger stays 0. CountInvoke compares it with counts that begin at 1,
    // so 0 never matches.
    if (rng.Chance(20)) {
        plan.invokeTrigger = 1 + rng.Below(6);
        plan.invokeActions = MakeActions(rng, 2, true);
    }
    return plan;
}

// The scenario both sides follow. Its answers depend only on the seed and the argument, so either
// side, or the trace, can ask again at any moment and get the same one.
struct Plan {
    explicit Plan(std::uint64_t seed) : seed(seed) {
        Rng rng(seed, 2, 0);
        // 0 to 6 slots per list. At 0 the first registration already finds the list full; the
        // model then grows it to 50.
        for (int& capacity : capacities) capacity = rng.Below(7);
    }
    // Makes plans up to the id on first request and keeps them. The container must be a deque:
    // World::OnListener walks the actions of one plan while they start tweens and so add plans
    // here, and adding at the end of a deque leaves references to its elements valid, which a
    // vector would not.
    const TweenPlan& ForTween(int id) const {
        while (static_cast<int>(tweens.size()) <= id)
            tweens.push_back(MakeTweenPlan(seed, static_cast<int>(tweens.size())));
        return tweens[static_cast<std::size_t>(id)];
    }
    std::vector<Action> ForFrame(int frame) const {
        Rng rng(seed, 3, static_cast<std::uint64_t>(frame));
        // Up to eight actions before the first frame, so that there are tweens to work on, and up
        // to three before later ones.
        return MakeActions(rng, frame == 0 ? 8 : 3, false);
    }
    double FrameSeconds(int frame) const {
        Rng rng(seed, 4, static_cast<std::uint64_t>(frame));
        // The 0.0 is a frame in which no time passes. In the model a tween of zero duration does
        // not finish in such a frame, because its step is 1 only for a positive delta.
        static constexpr double SECONDS[] = {1.0 / 60, 1.0 / 30, 0.125, 0.05, 0.016, 0.5, 0.0};
        return rng.Chance(85) ? rng.Pick(SECONDS) : rng.Uniform(0.001f, 0.2f);
    }
    // The time scale for the frame, or a negative value to keep it.
    float TimeScale(int frame) const {
        Rng rng(seed, 5, static_cast<std::uint64_t>(frame));
        static constexpr float SCALES[] = {0.0f, 0.5f, 1.0f, 2.0f, 0.25f};
        return rng.Chance(12) ? rng.Pick(SCALES) : -1.0f;
    }

    std::uint64_t seed;
    int capacities[3] = {};
    mutable std::deque<TweenPlan> tweens;
};

// One call seen by a side. For v, a is the value; for i, a is the state and b the delta; the other
// kinds leave both at 0. The index is used by l alone.
struct Event {
    char what;  // v: a float tween's value, i: Invoke, c: DefaultComplete, l: listener, n: delayed/next-frame call
    int id;
    int index;
    float a;
    float b;
    bool operator==(const Event& other) const {
        return what == other.what && id == other.id && index == other.index && Same(a, other.a) && Same(b, other.b);
    }
    // Exact equality, with NaN taken as equal to NaN so that two sides that both arrive at it
    // agree. There is no tolerance: the model has to do the same single-precision arithmetic in
    // the same order as the engine, and rounding once more or once less shows up as a difference.
    static bool Same(float x, float y) { return x == y || (x != x && y != y); }
};

std::string Describe(const Event& e) {
    std::ostringstream out;
    out << e.what << " tween " << e.id << " #" << e.index << " a=" << e.a << " b=" << e.b;
    return out.str();
}

struct TweenView {
    int activeID;
    bool isActive, isPaused, isCompleted, isKilling;
    float state, currentDelay, delay, duration;
};

// A list as its slots lie, free ones included. Comparing these finds a wrong compaction or a wrong
// growth even when the calls made so far were right.
struct ListView {
    std::size_t length;
    int count;
    int maxActiveLookupID;
    int frames;
    int killing;
    std::vector<int> slots;  // tween ids, -1 for a free slot
};

// What both sides share: the plan, the event log, and the actions, which each side carries out
// on its own engine.
class World {
public:
    // Only a reference to the plan is kept, so the plan must outlive the world.
    explicit World(const Plan& plan) : plan(plan) {}
    virtual ~World() = default;

    void Run(const std::vector<Action>& actions) {
        for (const Action& action : actions) Run(action);
    }

    // Also entered again from inside a pass, when a listener or an Invoke runs its actions through
    // OnListener or CountInvoke. The shared part decides what an action applies to; only Start, Do
    // and DoList differ between the sides.
    void Run(const Action& action) {
        if (action.op == Op::Start || action.op == Op::Burst) {
            const int n = action.op == Op::Start ? 1 : static_cast<int>(action.value);
            // The limit is tested before each start. A burst of 59 with 150 tweens made starts 10
            // and drops the rest, on both sides alike.
            for (int k = 0; k < n && made < MAX_TWEENS; ++k) {
                // Ids follow the order of starts. Both sides start the same tweens in the same
                // order, so an id names the same plan on each, and since Start appends one entry
                // to the side's own tweens, the id is also the index there.
                const int id = made++;
                invokes.push_back(0);
                alive.push_back(true);
                Start(id, plan.ForTween(id));
                // The pause follows the registration, so the tween holds a slot while paused and
                // stays there until something resumes or kills it.
                if (plan.ForTween(id).pauseAtStart && Registered(id)) Do(Op::Pause, id, 0);
            }
            return;
        }
        if (action.op >= Op::PauseList) {
            DoList(action.op, action.list);
            return;
        }
        // Without a tween there is nothing to pick, and the remainder below would divide by zero.
        if (made == 0) return;
        // The raw draw is reduced only now: a pick of 27 with 10 tweens made means tween 7, with
        // 20 made also 7, with 25 made tween 2. Tweens that have ended stay eligible, so
        // operations on finished tweens are covered too. If the pick is not registered, the action
        // is dropped.
        const int id = static_cast<int>(action.pick % static_cast<std::uint32_t>(made));
        if (Registered(id)) Do(action.op, id, action.value);
    }

    virtual TweenView View(int id) const = 0;
    virtual ListView ViewList(int list) const = 0;
    virtual std::vector<std::string> Warnings() const = 0;
    virtual void EndFrame() {}

    int Made() const { return made; }
    // A delayed call of no time makes its call at once and registers nothing; the scenario
    // leaves it alone from then on (a kill of a tween that never held a slot is no part of it).
    bool Registered(int id) const {
        const TweenPlan& tween = plan.ForTween(id);
        // Judged by the planned duration, not the current one, so a later SetDuration cannot
        // change the answer.
        return !(tween.kind == Kind::Delayed && !(tween.duration > 0));
    }
    const std::vector<Event>& Events() const { return events; }
    void ClearEvents() { events.clear(); }

protected:
    virtual void Start(int id, const TweenPlan& tween) = 0;
    virtual void Do(Op op, int id, float value) = 0;
    virtual void DoList(Op op, int list) = 0;

    // Both the stepped values and the final value of a float tween arrive here, so the final one
    // counts towards invokeTrigger as well. A probe's DefaultComplete goes to OnComplete and is
    // not counted.
    void OnValue(int id, float value) {
        Log('v', id, 0, value, 0);
        CountInvoke(id);
    }
    void OnInvoke(int id, float state, float delta) {
        Log('i', id, 0, state, delta);
        CountInvoke(id);
    }
    void OnComplete(int id) { Log('c', id, 0, 0, 0); }
    void OnNextFrame(int id) { Log('n', id, 0, 0, 0); }
    // The call is logged before its actions run, so whatever they cause appears after it in the
    // log. Both sides share this order.
    void OnListener(int id, int index) {
        Log('l', id, index, 0, 0);
        Run(plan.ForTween(id).listeners[static_cast<std::size_t>(index)]);
    }

    const Plan& plan;
    std::vector<bool> alive;  // what the Validate of a Virtual tween answers

private:
    void Log(char what, int id, int index, float a, float b) { events.push_back({what, id, index, a, b}); }
    void CountInvoke(int id) {
        const TweenPlan& tween = plan.ForTween(id);
        // The count goes up before the actions run and is tested for equality, so they run once.
        // With a trigger of 3 the third call runs them and the fourth no longer matches, even if
        // the actions lead back here.
        if (++invokes[static_cast<std::size_t>(id)] == tween.invokeTrigger) Run(tween.invokeActions);
    }

    std::vector<Event> events;
    std::vector<int> invokes;
    int made = 0;
};

// --- The engine's side.

class EngineWorld;

// Validate answers from the world's alive flags, so an Invalidate action takes effect the next
// time the engine asks, which may be later in the same pass.
class VirtualProbe final : public TweenCase {
public:
    VirtualProbe(EngineWorld& world, int id) : world(world), id(id) {}
    bool Validate() override;
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    EngineWorld& world;
    int id;
};

// Checked by its target's handle: the passes never call its Validate.
class TargetProbe final : public TweenCase {
public:
    TargetProbe(EngineWorld& world, int id, engine::Object* target) : world(world), id(id) { CheckTarget(target); }
    bool Validate() override { return true; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    EngineWorld& world;
    int id;
};

class EngineWorld final : public World {
public:
    explicit EngineWorld(const Plan& plan) : World(plan), capture(engine::LogLevel::Warning) {}

    // Reads through the handle kept since the start, so a tween that has left its list can still
    // be compared.
    TweenView View(int id) const override {
        const TweenCase& t = *tweens[static_cast<std::size_t>(id)];
        return {t.ActiveID, t.IsActive,       t.IsPaused(), t.IsCompleted(), t.IsKilling(),
                t.State(),  t.CurrentDelay(), t.Delay(),    t.Duration()};
    }

    ListView ViewList(int list) const override {
        const auto method = static_cast<UpdateMethod>(list);
        const Tween::Slots slots = list == 0   ? Tween::UpdateTweens()
                                   : list == 1 ? Tween::FixedTweens()
                                               : Tween::LateTweens();
        ListView view{slots.size(),
                      Tween::ActiveCount(method),
                      Tween::MaxActiveLookupID(method),
                      0,
                      Tween::KillingCount(method),
                      {}};
        view.frames = list == 0   ? Tween::UpdateFramesCount()
                      : list == 1 ? Tween::FixedUpdateFramesCount()
                                  : Tween::LateUpdateFramesCount();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const TweenCase::Ptr tween = slots[i];
            // The lookup throws for a tween this world did not start, so a foreign tween in a slot
            // ends the test instead of passing as a free one.
            view.slots.push_back(tween ? ids.at(tween.get()) : -1);
        }
        return view;
    }

    std::vector<std::string> Warnings() const override {
        std::vector<std::string> found;
        // Other warnings are left out. Those kept are compared with the model's as whole texts, so
        // the wording in TweenModel::AddTween has to match the engine's to the letter, list names
        // and sizes included.
        for (const auto& entry : capture.Entries())
            if (entry.message.find("The amount of the tweens") != std::string::npos) found.push_back(entry.message);
        return found;
    }

    using World::OnComplete;
    using World::OnInvoke;
    bool Alive(int id) const { return alive[static_cast<std::size_t>(id)]; }

protected:
    void Start(int id, const TweenPlan& p) override {
        const auto method = static_cast<UpdateMethod>(p.list);
        TweenCase::Ptr tween;
        switch (p.kind) {
            case Kind::InlineFloat: {
                // One pointer: kept in the tween itself.
                Place* where = &places.emplace_back(this, id);
                tween = Tween::DoFloat(
                    p.startValue, p.resultValue, p.duration,
                    [where](float value) { where->world->OnValue(where->id, value); }, p.delay, p.unscaled, method);
                break;
            }
            case Kind::HeldFloat:
                tween = Tween::DoFloat(p.startValue, p.resultValue, p.duration,
                                       std::function<void(float)>([this, id](float value) { OnValue(id, value); }),
                                       p.delay, p.unscaled, method);
                break;
            case Kind::Delayed:
                // The call itself is the first listener, as the engine adds it.
                tween = Tween::DelayedCall(
                    p.duration, [this, id] { OnNextFrame(id); }, p.unscaled, method);
                break;
            case Kind::NextFrame:
                tween = Tween::NextFrame([this, id] { OnNextFrame(id); }, p.framesOffset, p.unscaled, method);
                break;
            case Kind::Virtual:
            case Kind::Target: {
                TweenCase::Ptr made;
                if (p.kind == Kind::Virtual) {
                    made = curbside::MakeTween<VirtualProbe>(*this, id);
                } else {
                    engine::GameObject* target = engine::GameObject::Create("Target");
                    // A weak handle, because the scenario may destroy the object long before the
                    // world goes. Invalidate asks it whether there is still something to destroy.
                    targets.emplace(id, engine::Weak<engine::GameObject>(target));
                    made = curbside::MakeTween<TargetProbe>(*this, id, target);
                }
                // Timing and list are set before StartTween. The model does the same, since its
                // registration reads updateMethod to choose the list.
                made->SetDelay(p.delay)->SetDuration(p.duration)->SetUnscaledMode(p.unscaled)->SetUpdateMethod(method);
                made->SetEasing(p.ease);
                tween = made->StartTween();
                break;
            }
        }
        if (p.kind == Kind::InlineFloat || p.kind == Kind::HeldFloat) tween->SetEasing(p.ease);
        // A delayed call of no time returns no tween (its call is made at once): a stand-in
        // handle keeps the ids in step.
        if (!tween) tween = curbside::MakeTween<curbside::SystemTweenCases::Default>();
        ids.emplace(tween.get(), id);
        // Listeners alternate between a plain lambda and a SimpleCallback. A tween with three has
        // both forms mixed, and they must still be called in the order they were added.
        for (std::size_t j = 0; j < p.listeners.size(); ++j) {
            const int index = static_cast<int>(j);
            if (j % 2 == 0)
                tween->OnComplete([this, id, index] { OnListener(id, index); });  // small: kept inline
            else
                tween->OnComplete(curbside::SimpleCallback([this, id, index] { OnListener(id, index); }));
        }
        tweens.push_back(std::move(tween));
    }

    void Do(Op op, int id, float value) override {
        const TweenCase::Ptr& tween = tweens[static_cast<std::size_t>(id)];
        switch (op) {
            case Op::Kill:
                tween->Kill();
                break;
            case Op::Complete:
                tween->Complete();
                break;
            case Op::Pause:
                tween->Pause();
                break;
            case Op::Resume:
                tween->Resume();
                break;
            case Op::Reset:
                tween->Reset();
                break;
            case Op::SetDelay:
                tween->SetDelay(value);
                break;
            case Op::SetDuration:
                tween->SetDuration(value);
                break;
            case Op::KillActive:
                curbside::KillActive(tween);
                break;
            case Op::CompleteActive:
                curbside::CompleteActive(tween);
                break;
            // The flag is cleared for any kind, but only VirtualProbe reads it. For a Target tween
            // the destroyed object is what counts, and for the remaining kinds the action changes
            // nothing.
            case Op::Invalidate:
                alive[static_cast<std::size_t>(id)] = false;
                if (auto found = targets.find(id); found != targets.end() && found->second.IsAlive())
                    engine::Destroy(found->second.Get());
                break;
            default:
                break;
        }
    }

    void DoList(Op op, int list) override {
        const auto method = static_cast<UpdateMethod>(list);
        switch (op) {
            case Op::PauseList:
                Tween::Pause(method);
                break;
            case Op::ResumeList:
                Tween::Resume(method);
                break;
            case Op::RemoveList:
                Tween::Remove(method);
                break;
            case Op::PauseAll:
                Tween::PauseAll();
                break;
            case Op::ResumeAll:
                Tween::ResumeAll();
                break;
            default:
                break;
        }
    }

private:
    struct Place {
        Place(EngineWorld* world, int id) : world(world), id(id) {}
        EngineWorld* world;
        int id;
    };
    engine::LogCapture capture;
    std::deque<Place> places;
    // Held for the whole scenario. This lets View read ended tweens, and it keeps an address from
    // being used again for a new tween, which would give it a wrong id in the map below.
    std::vector<TweenCase::Ptr> tweens;
    std::unordered_map<const TweenCase*, int> ids;
    std::unordered_map<int, engine::Weak<engine::GameObject>> targets;
};

// The probes' bodies stand here because they call members of EngineWorld, which has to be complete
// by then.
bool VirtualProbe::Validate() {
    return world.Alive(id);
}
// Logging the state with the delta checks the progress at each call, not just where it stands at
// the end of the frame.
void VirtualProbe::Invoke(float deltaTime) {
    world.OnInvoke(id, State(), deltaTime);
}
void VirtualProbe::DefaultComplete() {
    world.OnComplete(id);
}
void TargetProbe::Invoke(float deltaTime) {
    world.OnInvoke(id, State(), deltaTime);
}
void TargetProbe::DefaultComplete() {
    world.OnComplete(id);
}

// --- The model's side.

class ModelWorld final : public World {
public:
    explicit ModelWorld(const Plan& plan)
        : World(plan), model(plan.capacities[0], plan.capacities[1], plan.capacities[2]) {}

    TweenModel model;

    TweenView View(int id) const override {
        const ModelTween& t = tweens[static_cast<std::size_t>(id)];
        return {t.activeID, t.isActive,     t.isPaused, t.isCompleted, t.isKilling,
                t.state,    t.currentDelay, t.delay,    t.duration};
    }

    ListView ViewList(int list) const override {
        const TweenModel::List& l = model.Get(list);
        ListView view{
            l.tweens.size(), l.count, l.maxActiveLookupID, l.framesCount, static_cast<int>(l.killingTweens.size()), {}};
        for (const ModelTween* tween : l.tweens) view.slots.push_back(tween ? ids.at(tween) : -1);
        return view;
    }

    std::vector<std::string> Warnings() const override { return model.Warnings(); }

    // A destroyed object goes at the end of the frame; until then its tweens run on.
    void EndFrame() override {
        for (int id : destroying) alive[static_cast<std::size_t>(id)] = false;
        destroying.clear();
    }

protected:
    void Start(int id, const TweenPlan& p) override {
        // The hooks below capture a reference to the new tween and the model stores its address. A
        // deque keeps both valid as it grows at the end.
        ModelTween& t = tweens.emplace_back();
        ids.emplace(&t, id);
        const bool isFloat = p.kind == Kind::InlineFloat || p.kind == Kind::HeldFloat;
        const Ease::Type ease = p.kind == Kind::Delayed || p.kind == Kind::NextFrame ? Ease::Type::Linear : p.ease;
        if (isFloat) {
            // Maps the state to a value: from 2 to 10 with a linear ease, a state of 0.25 gives 2
            // + 8 * 0.25 = 4. The last step can carry the state past 1 (three steps of 0.125 over
            // a duration of 0.3 reach about 1.25), and the step then calls defaultComplete, which
            // reports the exact end value.
            t.invoke = [this, id, &t, from = p.startValue, to = p.resultValue, ease](float) {
                OnValue(id, from + (to - from) * Ease::Interpolate(t.state, ease));
            };
            t.defaultComplete = [this, id, to = p.resultValue] { OnValue(id, to); };
        } else if (p.kind == Kind::Virtual || p.kind == Kind::Target) {
            const bool targeted = p.kind == Kind::Target;
            if (!targeted) t.validate = [this, id] { return bool(alive[static_cast<std::size_t>(id)]); };
            t.invoke = [this, id, &t](float delta) { OnInvoke(id, t.state, delta); };
            t.defaultComplete = [this, id] { OnComplete(id); };
        }
        if (p.kind == Kind::Target) {
            // Checked before every step, as a target is: the same rule as a failing Validate.
            t.validate = [this, id] { return bool(alive[static_cast<std::size_t>(id)]); };
        }
        if (p.kind == Kind::NextFrame) {
            // A pass raises its frame count before it steps anything. Started between frames at a
            // count of 5, offsets 0 and 1 give 5 and 6, and both complete in the next pass, whose
            // count is 6; offset 2 gives 7 and takes one pass more.
            const int resultFrame = model.FramesCount(p.list) + p.framesOffset;
            // So long a duration that the passing of time does not complete the tween; the frame
            // check does. A SetDuration action can still replace it, and then time may end it
            // first.
            t.duration = std::numeric_limits<float>::max();
            t.invoke = [this, &t, resultFrame, list = p.list](float) {
                // Compared with <=, not ==, because a tween that was paused on its frame has to
                // complete at its first step afterwards. Step looks at the completed flag after
                // invoke, so the call is made in that same step.
                if (resultFrame <= model.FramesCount(list)) TweenModel::Complete(t);
            };
            t.defaultComplete = [this, id] { OnNextFrame(id); };
        } else if (p.kind == Kind::Delayed) {
            t.duration = p.duration;  // waits its delay as its duration
            // Added ahead of the planned listeners below, so the delayed call itself comes first.
            t.tweenCompleted.push_back([this, id] { OnNextFrame(id); });
        } else {
            TweenModel::SetDelay(t, p.delay);
            TweenModel::SetDuration(t, p.duration);
        }
        t.isUnscaled = p.unscaled;
        t.updateMethod = p.list;
        for (std::size_t j = 0; j < p.listeners.size(); ++j)
            t.tweenCompleted.push_back([this, id, index = static_cast<int>(j)] { OnListener(id, index); });
        if (p.kind == Kind::Delayed && !(p.duration > 0)) {
            // Called at once, with no tween registered.
            OnNextFrame(id);
            return;
        }
        model.StartTween(t);
    }

    void Do(Op op, int id, float value) override {
        ModelTween& t = tweens[static_cast<std::size_t>(id)];
        switch (op) {
            case Op::Kill:
                model.Kill(t);
                break;
            case Op::Complete:
                TweenModel::Complete(t);
                break;
            case Op::Pause:
                TweenModel::Pause(t);
                break;
            case Op::Resume:
                TweenModel::Resume(t);
                break;
            case Op::Reset:
                TweenModel::Reset(t);
                break;
            case Op::SetDelay:
                TweenModel::SetDelay(t, value);
                break;
            case Op::SetDuration:
                TweenModel::SetDuration(t, value);
                break;
            case Op::KillActive:
                model.KillActive(&t);
                break;
            case Op::CompleteActive:
                TweenModel::CompleteActive(&t);
                break;
            case Op::Invalidate:
                // A Virtual tween fails its very next check. A Target tween only joins the
                // destroying list: invalidated before frame 5, it is still stepped through frame 5
                // and fails its first check in frame 6.
                if (plan.ForTween(id).kind == Kind::Virtual) alive[static_cast<std::size_t>(id)] = false;
                if (plan.ForTween(id).kind == Kind::Target) destroying.push_back(id);
                break;
            default:
                break;
        }
    }

    void DoList(Op op, int list) override {
        switch (op) {
            case Op::PauseList:
                model.PauseList(list);
                break;
            case Op::ResumeList:
                model.ResumeList(list);
                break;
            case Op::RemoveList:
                model.RemoveList(list);
                break;
            case Op::PauseAll:
                model.PauseAll();
                break;
            case Op::ResumeAll:
                model.ResumeAll();
                break;
            default:
                break;
        }
    }

private:
    std::deque<ModelTween> tweens;
    std::unordered_map<const ModelTween*, int> ids;
    std::vector<int> destroying;
};

// Steps the model's lists in the same passes as the engine, with the same deltas.
class ModelProbe final : public engine::Behaviour {
public:
    TweenModel* model = nullptr;

    void FixedUpdate() override {
        const float step = engine::Time::fixedDeltaTime();
        const float scale = engine::Time::timeScale();
        // The fixed step is scaled time, so dividing by the scale gives the unscaled delta: 0.02 s
        // at a scale of 0.5 stands for 0.04 s. At a scale of 0 the step is used as it is, which
        // avoids a division by zero.
        model->RunPass(tweenmodel::FIXED, step, scale > 0 ? step / scale : step, scale);
    }
    void Update() override {
        model->RunPass(tweenmodel::UPDATE, engine::Time::deltaTime(), engine::Time::unscaledDeltaTime(),
                       engine::Time::timeScale());
    }
    void LateUpdate() override {
        model->RunPass(tweenmodel::LATE, engine::Time::deltaTime(), engine::Time::unscaledDeltaTime(),
                       engine::Time::timeScale());
    }
};

std::string Fields(const TweenView& v) {
    std::ostringstream out;
    out << "ActiveID " << v.activeID << " active " << v.isActive << " paused " << v.isPaused << " completed "
        << v.isCompleted << " killing " << v.isKilling << " state " << v.state << " currentDelay " << v.currentDelay
        << " delay " << v.delay << " duration " << v.duration;
    return out.str();
}

// Floats must match exactly, apart from the NaN case in Event::Same. The delay does without that
// case, as it is only ever assigned and never computed with.
bool SameView(const TweenView& a, const TweenView& b) {
    return a.activeID == b.activeID && a.isActive == b.isActive && a.isPaused == b.isPaused &&
           a.isCompleted == b.isCompleted && a.isKilling == b.isKilling && Event::Same(a.state, b.state) &&
           Event::Same(a.currentDelay, b.currentDelay) && a.delay == b.delay && Event::Same(a.duration, b.duration);
}

std::string Slots(const ListView& v) {
    std::ostringstream out;
    out << "length " << v.length << " count " << v.count << " max " << v.maxActiveLookupID << " frames " << v.frames
        << " killing " << v.killing << " slots";
    for (int id : v.slots) out << ' ' << id;
    return out.str();
}

// The first difference between the two sides after a frame, or an empty string.
std::string Compare(const Plan& plan, const World& engineSide, const World& modelSide) {
    std::ostringstream out;
    const auto& e = engineSide.Events();
    const auto& m = modelSide.Events();
    // Runs to the longer of the two logs, so a call that one side made and the other did not is
    // reported against "nothing". Calls are compared before any state because the first wrong call
    // usually explains the fields that differ after it.
    for (std::size_t i = 0; i < std::max(e.size(), m.size()); ++i) {
        if (i < e.size() && i < m.size() && e[i] == m[i]) continue;
        out << "call " << i << ": engine " << (i < e.size() ? Describe(e[i]) : "nothing") << ", model "
            << (i < m.size() ? Describe(m[i]) : "nothing");
        return out.str();
    }
    // Has to come before the loop over tweens, which uses the engine's count to index both sides.
    if (engineSide.Made() != modelSide.Made()) {
        out << "tweens made: engine " << engineSide.Made() << ", model " << modelSide.Made();
        return out.str();
    }
    for (int id = 0; id < engineSide.Made(); ++id) {
        const TweenView a = engineSide.View(id);
        const TweenView b = modelSide.View(id);
        if (!SameView(a, b)) {
            out << "tween " << id << " (kind " << static_cast<int>(plan.ForTween(id).kind) << ", list "
                << plan.ForTween(id).list << "):\n  engine " << Fields(a) << "\n  model  " << Fields(b);
            return out.str();
        }
    }
    for (int list = 0; list < 3; ++list) {
        const ListView a = engineSide.ViewList(list);
        const ListView b = modelSide.ViewList(list);
        if (a.length != b.length || a.count != b.count || a.maxActiveLookupID != b.maxActiveLookupID ||
            a.frames != b.frames || a.killing != b.killing || a.slots != b.slots) {
            out << "list " << list << ":\n  engine " << Slots(a) << "\n  model  " << Slots(b);
            return out.str();
        }
    }
    if (engineSide.Warnings() != modelSide.Warnings()) {
        out << "growth warnings: engine " << engineSide.Warnings().size() << ", model " << modelSide.Warnings().size();
        return out.str();
    }
    return {};
}

std::string DescribeActions(const std::vector<Action>& actions) {
    std::ostringstream out;
    for (const Action& a : actions)
        out << ' ' << OP_NAMES[static_cast<int>(a.op)] << "(pick " << a.pick << ", value " << a.value << ", list "
            << a.list << ")";
    return out.str();
}

// What a shard's scenarios went through, so that a generator that stopped reaching a case shows.
struct Coverage {
    // Counts growth warnings, so one scenario can add several. A scenario that stops at a
    // difference adds none.
    int growths = 0;
    int listenerCalls = 0;
    int stoppedFrames = 0;  // time scale 0 with tweens running
};

// Runs one scenario; on a difference, fails naming the seed and the frame.
void RunScenario(std::uint64_t seed, Coverage& coverage) {
    // The order of these locals matters, as they are destroyed in reverse. Both worlds refer to
    // the plan, and the engine's world holds tweens and object handles of the runtime, so the
    // worlds have to go first.
    const Plan plan(seed);
    engine::Runtime runtime;
    curbside::TweenInitModule module;
    module.tweensUpdateCount = plan.capacities[0];
    module.tweensFixedUpdateCount = plan.capacities[1];
    module.tweensLateUpdateCount = plan.capacities[2];
    // Made before the host, so its log capture is already in place when the host and its lists
    // come up.
    EngineWorld engineSide(plan);
    module.CreateComponent();
    ModelWorld modelSide(plan);
    // Made after the host, so that it runs after it in every pass.
    engine::GameObject::Create("Model")->AddComponent<ModelProbe>()->model = &modelSide.model;

    for (int frame = 0; frame < FRAMES; ++frame) {
        const float scale = plan.TimeScale(frame);
        if (scale >= 0) engine::Time::SetTimeScale(scale);
        const std::vector<Action> actions = plan.ForFrame(frame);
        engineSide.Run(actions);
        modelSide.Run(actions);
        // Compared once before the frame as well, which tells a difference caused by the actions
        // alone from one caused by the passes.
        if (const std::string difference = Compare(plan, engineSide, modelSide); !difference.empty()) {
            ADD_FAILURE() << "seed " << seed << ", before frame " << frame
                          << ", after its actions:" << DescribeActions(actions) << ": " << difference
                          << "\nReplay with TWEEN_MODEL_SEED=" << seed;
            return;
        }
        if (engine::Time::timeScale() == 0 && Tween::ActiveCount(UpdateMethod::Update) > 0) ++coverage.stoppedFrames;
        // Steps both sides: in each pass the host runs first and the model's probe after it, under
        // the same time values.
        runtime.Step(plan.FrameSeconds(frame));
        for (const Event& e : modelSide.Events()) coverage.listenerCalls += e.what == 'l';
        engineSide.EndFrame();
        // The model's destroyed targets become invalid only now, after all passes of the frame, so
        // their tweens were still stepped in it.
        modelSide.EndFrame();
        // Printed before the comparison, so the trace includes the frame that fails.
        if (std::getenv("TWEEN_MODEL_TRACE")) {
            std::ostringstream trace;
            trace << "frame " << frame << " " << plan.FrameSeconds(frame) << " s, scale " << engine::Time::timeScale()
                  << DescribeActions(actions) << "\n";
            for (const Event& e : engineSide.Events()) trace << "  engine " << Describe(e) << "\n";
            for (const Event& e : modelSide.Events()) trace << "  model  " << Describe(e) << "\n";
            std::fputs(trace.str().c_str(), stderr);
        }
        const std::string difference = Compare(plan, engineSide, modelSide);
        if (!difference.empty()) {
            ADD_FAILURE() << "seed " << seed << ", frame " << frame << " (" << plan.FrameSeconds(frame)
                          << " s, time scale " << engine::Time::timeScale()
                          << ", actions before it:" << DescribeActions(actions) << "): " << difference
                          << "\nReplay with TWEEN_MODEL_SEED=" << seed;
            return;
        }
        // The logs hold one frame at a time, its actions and its passes together, so the call
        // number in a failure counts from the start of those actions.
        engineSide.ClearEvents();
        modelSide.ClearEvents();
    }
    coverage.growths += static_cast<int>(modelSide.Warnings().size());
}

class TweenModelTest : public ::testing::TestWithParam<int> {};

TEST_P(TweenModelTest, EngineMatchesModelOnRandomScenarios) {
    Coverage coverage;
    if (const char* only = std::getenv("TWEEN_MODEL_SEED")) {
        // Only shard 0 runs a seed asked for by name, and the other shards pass without doing
        // anything. The coverage limits are skipped, as a single scenario could not meet them.
        if (GetParam() == 0) RunScenario(std::strtoull(only, nullptr, 10), coverage);
        return;
    }
    const int perShard = SCENARIOS / SHARDS;
    // Shard 2 runs seeds 1000 to 1499. The loop stops at the first failing scenario, and the
    // limits below may then fail as well simply because fewer scenarios ran; the first failure is
    // the one to read.
    for (int i = 0; i < perShard && !HasFailure(); ++i)
        RunScenario(static_cast<std::uint64_t>(GetParam() * perShard + i), coverage);
    // With 500 scenarios the limits are more than 500 growths, 5000 listener calls and 125 stopped
    // frames. They are totals for the shard, not demands on each scenario.
    EXPECT_GT(coverage.growths, perShard) << "most scenarios grow a list";
    EXPECT_GT(coverage.listenerCalls, 10 * perShard);
    EXPECT_GT(coverage.stoppedFrames, perShard / 4) << "frames with the time scale at 0";
}

INSTANTIATE_TEST_SUITE_P(Shards, TweenModelTest, ::testing::Range(0, SHARDS));

// A tween type that breaks, on request, what the step's fast paths trust.
class Misbehaving final : public TweenCase {
public:
    Misbehaving() { MarkAlwaysValid(); }
    // Writes the field directly, so whatever SetDuration does besides storing the value does not
    // happen.
    void SetDurationBehindTheSetters(float value) { duration = value; }
    void ReadTargetItNeverNamed() { (void)CheckHandle().IsAlive(); }
    // Claims the payload for a float callback and then names a target, two uses that must not meet
    // in one tween.
    void CheckHandleInsteadOfFloatPayload() {
        (void)MakeFloatPayload();
        CheckTarget(nullptr);
    }
    bool Validate() override { return true; }
    void Invoke(float) override {}
    void DefaultComplete() override {}
};

struct InvariantCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*breakIt)(Misbehaving& tween);
    // A pattern that EXPECT_DEATH looks for in the error output of the dying process, so a part of
    // the message is enough.
    const char* message;
};

class TweenInvariantTest : public ::testing::TestWithParam<InvariantCase> {};

TEST_P(TweenInvariantTest, StopsADebugBuildWhereItBreaks) {
#ifdef NDEBUG
    GTEST_SKIP() << "the checks are compiled out of release builds";
#else
    const InvariantCase& broken = GetParam();
    // The block runs in a child process, which is why it builds its own runtime and host. Dying at
    // any point in it counts, whether in breakIt itself or in the pass that follows; the message
    // tells whether the right check stopped it.
    EXPECT_DEATH(
        {
            engine::Runtime runtime;
            curbside::TweenInitModule{}.CreateComponent();
            auto tween = curbside::MakeTween<Misbehaving>();
            tween->SetDuration(1)->StartTween();
            broken.breakIt(*tween);
            runtime.Step(0.1);
        },
        broken.message);
#endif
}

// The last argument names each test after its case, so the names must be unique and made of
// characters that a test name allows.
INSTANTIATE_TEST_SUITE_P(
    Invariants, TweenInvariantTest,
    ::testing::Values(
        InvariantCase{"TimingFlag", [](Misbehaving& t) { t.SetDurationBehindTheSetters(0); }, "checksTiming"},
        InvariantCase{"HandleNeverNamed", [](Misbehaving& t) { t.ReadTargetItNeverNamed(); }, "no target handle"},
        InvariantCase{"TargetOverFloatPayload", [](Misbehaving& t) { t.CheckHandleInsteadOfFloatPayload(); },
                      "holds its callback"}),
    [](const ::testing::TestParamInfo<InvariantCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tweentest
