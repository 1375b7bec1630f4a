#include "core/tween/Tween.h"

#include "core/tween/NextFrameTweenCases.h"
#include "core/tween/TweenCaseFunction.h"
#include "engine/BitCast.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace curbside {

ENGINE_REGISTER_STATICS(Tween);

namespace {
constexpr int GROWTH_STEP = 50;
// Far more tweens than any cascade of listeners starts in one pass.
constexpr int MAX_STARTS_PER_PASS = 10000;

using Hot = detail::TweenCaseHot;

// The eight one-byte flags a step tests, in their order in memory from IsActive on.
static_assert(std::is_standard_layout_v<Hot> && std::is_trivially_copyable_v<Hot>);
static_assert(offsetof(Hot, isPaused) == offsetof(Hot, IsActive) + 1 &&
              offsetof(Hot, isCompleted) == offsetof(Hot, IsActive) + 2 &&
              offsetof(Hot, isUnscaled) == offsetof(Hot, IsActive) + 3 &&
              offsetof(Hot, customEase) == offsetof(Hot, IsActive) + 4 &&
              offsetof(Hot, checksTiming) == offsetof(Hot, IsActive) + 5 &&
              offsetof(Hot, check) == offsetof(Hot, IsActive) + 6 &&
              offsetof(Hot, apply) == offsetof(Hot, IsActive) + 7);

constexpr std::uint64_t Flags(bool active, bool paused, bool completed, bool unscaled, bool custom, bool timing,
                              Hot::Check check, Hot::Apply apply) {
    return engine::BitCast<std::uint64_t>(std::array<std::uint8_t, 8>{active, paused, completed, unscaled, custom,
                                                                      timing, static_cast<std::uint8_t>(check),
                                                                      static_cast<std::uint8_t>(apply)});
}
// A running float tween with the linear easing, in scaled time: no check, no easing call, its
// callback called without a virtual call, the pass's scaled delta. The flags' meanings are
// chosen so that this is 1, a constant the test needs no register for.
constexpr std::uint64_t RUNNING_LINEAR_FLOAT =
    Flags(true, false, false, false, false, false, Hot::Check::Always, Hot::Apply::FloatCallback);
static_assert(RUNNING_LINEAR_FLOAT == 1);
constexpr std::uint64_t UNSCALED = Flags(false, false, false, true, false, false, {}, {});
// A typed tween's easing and time mode do not decide the path its step takes.
constexpr std::uint64_t TYPED_MASK = ~(Flags(false, false, false, false, true, false, {}, {}) | UNSCALED);
// A running typed tween: its target's handle checked here, then its Invoke.
constexpr std::uint64_t RUNNING_TYPED =
    Flags(true, false, false, false, false, false, Hot::Check::Handle, Hot::Apply::Virtual);
constexpr int PREFETCH_DISTANCE = 6;
}  // namespace

std::array<Tween::List, 3> Tween::MakeLists() {
    std::array<List, 3> made;
    made[0].name = "update";
    made[1].name = "fixed";
    made[2].name = "late";
    return made;
}

std::array<Tween::List, 3> Tween::lists = Tween::MakeLists();

void Tween::ResetStatics() {
    // Released only after the statics are clean, so that nothing a dying tween owns can see a
    // half-reset engine.
    std::vector<TweenCase::Ptr> registered;
    for (auto& list : lists) ReleaseAll(list, registered);
    auto old = std::exchange(lists, MakeLists());
    auto collection = std::exchange(activeTweenCaseCollection, nullptr);
    auto released = std::exchange(releasedDuringPass, {});
    instance.Reset();
    isActiveTweenCaseCollectionEnabled = false;
    passDepth = 0;
    // As a removed tween's do, their listeners go: a collection they hold would keep its
    // members, which hold it.
    for (auto& tween : registered) tween->DropListeners();
}

void Tween::Initialise(int updateCount, int fixedCount, int lateCount, bool logs) {
    const int counts[3] = {updateCount, fixedCount, lateCount};
    for (int i = 0; i < 3; ++i) {
        if (lists[i].count > 0) continue;  // never drop registered tweens
        lists[i].tweens.assign(static_cast<std::size_t>(std::max(counts[i], 0)), nullptr);
    }
    systemLogs = logs;
}

void Tween::Awake() {
    if (instance.IsAlive()) return;
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

// A second host would step the shared lists a second time each frame; only the registered
// instance runs the passes.
void Tween::Update() {
    if (instance.Get() != this) return;
    RunPass<true>(lists[0], engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

void Tween::FixedUpdate() {
    if (instance.Get() != this) return;
    // A fixed step stands for fixedDeltaTime of game time, which is fixedDeltaTime / timeScale
    // of real time.
    float step = engine::Time::fixedDeltaTime();
    float scale = engine::Time::timeScale();
    RunPass<false>(lists[1], step, scale > 0 ? step / scale : step);
}

void Tween::LateUpdate() {
    if (instance.Get() != this) return;
    RunPass<false>(lists[2], engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

void Tween::OnDestroy() {}

Tween::List* Tween::ListFor(UpdateMethod tweenType) {
    auto index = static_cast<std::int32_t>(tweenType);
    return index >= 0 && index < 3 ? &lists[static_cast<std::size_t>(index)] : nullptr;
}

int Tween::ActiveCount(UpdateMethod tweenType) {
    List* list = ListFor(tweenType);
    return list ? list->count : 0;
}

int Tween::MaxActiveLookupID(UpdateMethod tweenType) {
    List* list = ListFor(tweenType);
    return list ? list->maxActiveLookupID : -1;
}

int Tween::KillingCount(UpdateMethod tweenType) {
    List* list = ListFor(tweenType);
    return list ? static_cast<int>(list->killingCount) : 0;
}

void Tween::Grow(List& list) {
    list.tweens.resize(list.tweens.size() + GROWTH_STEP);
    engine::Log::Warning(
        "[Tween]: The amount of the tweens ({0}) was adjusted. Current size - {1}. Change the default amount to "
        "prevent performance leak!",
        list.name, list.tweens.size());
}

inline void Tween::Register(List& list, TweenCase& tween) {
    const int index = list.compactingWalk ? list.maxActiveLookupID + 1 : list.count;
    // The live count is never above index (nothing waits unless queueing), so a full list fails
    // the last test as well.
    if ((!list.compactingWalk && list.requiresActiveReorganization) || list.queueing ||
        index >= static_cast<int>(list.tweens.size())) [[unlikely]] {
        RegisterAfterMakingRoom(list, tween);
        return;
    }
    tween.IsActive = true;
    tween.registered = true;
    tween.RetainHandle();  // the list's share, handed back by ReleaseSlot
    list.tweens[static_cast<std::size_t>(index)] = &tween;
    tween.ActiveID = index;
    list.maxActiveLookupID = index;
    list.hasActiveTweens = true;
    ++list.count;
}

// Out of the way of the common registration: compacts a marked list, grows a full one, and has a
// tween that a compacting walk has no slot for yet wait for one.
[[gnu::noinline]] void Tween::RegisterAfterMakingRoom(List& list, TweenCase& tween) {
    if (!list.compactingWalk && list.requiresActiveReorganization) Reorganize(list);
    if (list.count >= static_cast<int>(list.tweens.size())) Grow(list);
    // The slots a compacting walk frees lie in front of it, where only the walk knows which are
    // free. A tween that finds none left behind the highest used slot waits for the walk to give
    // it one, and so does every tween started after it in that walk, to keep their order.
    if (list.compactingWalk && (list.queueing || list.maxActiveLookupID + 1 >= static_cast<int>(list.tweens.size()))) {
        Wait(list, tween);
        return;
    }
    Register(list, tween);
}

void Tween::Wait(List& list, TweenCase& tween) {
    list.waiting.push_back(&tween);
    tween.IsActive = true;
    tween.registered = true;
    tween.RetainHandle();  // the list's share, as for a slot
    tween.ActiveID = -1;   // no slot yet
    list.queueing = true;
    list.hasActiveTweens = true;
    ++list.count;
}

// The one registration, for AddTween and for the float tweens' shortcut: a slot in the list the
// value names (if any), then the collection being gathered. MayHoldSlot: the caller does not know
// the tween to be new.
template <bool MayHoldSlot>
[[gnu::always_inline]] inline void Tween::Enlist(const TweenCase::Ptr& tween, UpdateMethod tweenType) {
    TWEEN_INVARIANT(MayHoldSlot || (!tween->registered && !tween->IsActive && !tween->isKilling),
                    "a tween known to be new is registered or ended");
    // A tween that still holds a slot is not given a second one: the second would outlive it.
    if (List* list = MayHoldSlot && tween->registered ? nullptr : ListFor(tweenType)) Register(*list, *tween);
    if (isActiveTweenCaseCollectionEnabled && activeTweenCaseCollection) [[unlikely]]
        activeTweenCaseCollection->AddTween(tween);
}

void Tween::AddTween(const TweenCase::Ptr& tween, UpdateMethod tweenType) {
    if (tween) Enlist<true>(tween, tweenType);
}

// Here rather than with the rest of TweenCase, so that registering inlines into it.
void TweenCase::StartTweenFrom(const Ptr& self) {
    // A second registration would leave a stale slot behind that no kill ever frees.
    if (self.get() != this || IsActive || isKilling) return;
    Tween::AddTween(self, updateMethod);
}

inline void Tween::QueueKill(List& list, TweenCase* tween) {
    if (list.killingCount < list.killingTweens.size()) [[likely]]
        list.killingTweens[list.killingCount++] = tween;
    else
        GrowKilling(list, tween);
}

// The queue's array only grows, by doubling; its entries past killingCount mean nothing.
[[gnu::noinline]] void Tween::GrowKilling(List& list, TweenCase* tween) {
    list.killingTweens.resize(std::max<std::size_t>(16, 2 * list.killingTweens.size()));
    list.killingTweens[list.killingCount++] = tween;
}

[[gnu::always_inline]] inline bool Tween::QueueKillOf(TweenCase& tween) {
    List* list = ListFor(tween.updateMethod);
    const int id = tween.ActiveID;
    // A tween killed before it was ever registered (or after a full reset, or while it waits for
    // a slot) holds no slot: freeing "its" slot would drop whichever tween lives there.
    if (!list || id < 0 || id >= static_cast<int>(list->tweens.size()) ||
        list->tweens[static_cast<std::size_t>(id)] != &tween)
        return false;
    QueueKill(*list, &tween);
    return true;
}

void Tween::MarkForKilling(const TweenCase::Ptr& tween) {
    MarkForKilling(tween.get());
}

void Tween::MarkForKilling(TweenCase* tween) {
    if (tween) QueueKillOf(*tween);
}

// Here rather than with the rest of TweenCase, so that queueing the kill inlines into it.
void TweenCase::MarkKilled() {
    if (isKilling) return;
    IsActive = false;
    const bool queued = Tween::QueueKillOf(*this);
    isKilling = true;
    // Without a slot no removal will drop the listeners, and nothing can call them any more (a
    // waiting tween's kill is queued when the walk gives it its slot). Last: what they hold may
    // be all that keeps this tween.
    if (!queued) [[unlikely]]
        DropListeners();
}

void Tween::RemoveActiveTween(TweenCase* tween) {
    if (!tween) return;
    List* list = ListFor(tween->updateMethod);
    const int id = tween->ActiveID;
    tween->ActiveID = -1;
    if (!list || id < 0 || id >= static_cast<int>(list->tweens.size()) ||
        list->tweens[static_cast<std::size_t>(id)] != tween)
        return;
    // A removed tween never runs again; its listeners go now, so that a collection they keep
    // alive is not held by its own members.
    tween->DropListeners();
    --list->count;
    list->hasActiveTweens = list->count > 0;
    list->requiresActiveReorganization = true;
    if (list->reorganizeFromID == -1 || list->reorganizeFromID > id) list->reorganizeFromID = id;
    ReleaseSlot(list->tweens[static_cast<std::size_t>(id)]);  // last: this may free the tween
}

// Empties a slot and hands over the list's share of its tween; dropping the result may free it.
TweenCase::Ptr Tween::ReleaseSlot(TweenCase*& slot) {
    return Release(std::exchange(slot, nullptr));
}

TweenCase::Ptr Tween::Release(TweenCase* tween) {
    tween->registered = false;
    return TweenCase::Ptr(tween, TweenCase::Ptr::AdoptShare{});
}

void Tween::ReleaseAll(List& list, std::vector<TweenCase::Ptr>& released) {
    for (std::size_t i = 0; i < list.tweens.size(); ++i) {
        TweenCase*& slot = list.tweens[i];
        if (!slot) continue;
        if (!OwnTween(list.tweens.data(), i)) {
            slot = nullptr;  // a copy the walk left behind; its tween is released where it lives
            continue;
        }
        slot->ActiveID = -1;
        released.push_back(ReleaseSlot(slot));
    }
    for (std::size_t k = list.waitingHead; k < list.waiting.size(); ++k) released.push_back(Release(list.waiting[k]));
    list.waiting.clear();
    list.waitingHead = 0;
    list.queueing = false;
}

TweenCase* Tween::OwnTween(TweenCase* const* slots, std::size_t index) {
    TweenCase* tween = slots[index];
    return tween && tween->ActiveID == static_cast<std::int32_t>(index) ? tween : nullptr;
}

TweenCase::Ptr Tween::Slots::operator[](std::size_t index) const {
    TweenCase* tween = OwnTween(slots->data(), index);
    return tween ? TweenCase::Ptr(tween) : nullptr;
}

void Tween::Reorganize(List& list) {
    if (list.count <= 0) {
        list.reorganizeFromID = -1;
        list.maxActiveLookupID = -1;
    } else if (list.reorganizeFromID == list.maxActiveLookupID) {
        --list.maxActiveLookupID;
        list.reorganizeFromID = -1;
    } else {
        int write = list.reorganizeFromID;
        for (int read = list.reorganizeFromID + 1; read <= list.maxActiveLookupID; ++read) {
            TweenCase* entry = std::exchange(list.tweens[static_cast<std::size_t>(read)], nullptr);
            if (!entry) continue;
            entry->ActiveID = write;
            list.tweens[static_cast<std::size_t>(write)] = entry;
            ++write;
        }
        list.maxActiveLookupID = write - 1;
        list.reorganizeFromID = -1;
    }
    list.requiresActiveReorganization = false;
}

// Tweens live wherever the pool put them; asking for the one a few slots ahead while this one is
// stepped hides most of the wait for memory. Its first line is all a step of a float tween reads.
// Always inlined: GCC takes a function whose only statement is a prefetch for one without
// effects and can drop calls to it that were not inlined early, prefetch and all.
[[gnu::always_inline]] inline void Tween::Prefetch(const TweenCase* ahead) {
    // Prefetching an empty slot's null is harmless, and rare enough not to test for.
    __builtin_prefetch(ahead);
}

// The step is laid out for the common case (valid, running, scaled time, no delay left, a
// positive duration, not finished) to run straight through: every other case branches away.

[[gnu::always_inline]] inline bool Tween::IsValid(TweenCase& tween) {
    if (tween.check == TweenCase::Check::Always) [[likely]]
        return true;
    if (tween.check == TweenCase::Check::Handle) return tween.CheckHandle().IsAlive();
    return tween.Validate();
}

[[gnu::always_inline]] inline void Tween::Apply(TweenCase& tween, float delta) {
    if (tween.apply == TweenCase::Apply::FloatCallback) [[likely]] {
        static_cast<SystemTweenCases::Float&>(tween).SystemTweenCases::Float::Invoke(delta);
    } else if (tween.apply == TweenCase::Apply::Virtual) {
        tween.Invoke(delta);
    }
}

inline std::uint64_t Tween::StepFlags(const TweenCase& tween) {
    const Hot& hot = tween;
    std::uint64_t flags;
    std::memcpy(&flags, reinterpret_cast<const unsigned char*>(&hot) + offsetof(Hot, IsActive), sizeof flags);
    return flags;
}

// The two most common kinds of running tween are told apart from all the rest by one test of
// their flags; what those flags say (valid or checked by handle, active, not paused, not
// finished, how progress is applied) is then not tested again one by one.
template <bool DelayStage, bool ScaledTimeStopped>
[[gnu::always_inline]] inline void Tween::StepEntry(TweenCase& tween, const float (&deltas)[2]) {
    tween.CheckInvariants();
    if constexpr (!ScaledTimeStopped) {
        const std::uint64_t flags = StepFlags(tween);
        if (flags == RUNNING_LINEAR_FLOAT) [[likely]] {
            StepRunning<TweenCase::Apply::FloatCallback>(tween, deltas[0]);
            return;
        }
        if (flags == (RUNNING_LINEAR_FLOAT | UNSCALED)) {
            StepRunning<TweenCase::Apply::FloatCallback>(tween, deltas[1]);
            return;
        }
        if ((flags & TYPED_MASK) == RUNNING_TYPED) {
            if (!tween.CheckHandle().IsAlive()) [[unlikely]] {
                tween.MarkKilled();
                return;
            }
            // Indexed rather than chosen: the time mode is no branch.
            StepRunning<TweenCase::Apply::Virtual>(tween, deltas[tween.isUnscaled]);
            return;
        }
    }
    const float delta = deltas[tween.isUnscaled];
    if (!IsValid(tween)) [[unlikely]] {
        tween.MarkKilled();
        return;
    }
    if (!tween.IsActive || tween.isPaused) [[unlikely]]
        return;
    if (ScaledTimeStopped && !tween.isUnscaled) return;
    Step<DelayStage>(tween, delta);
}

// The progress rule, for every step of every pass: state += min(delta / duration, 1), and the
// tween is complete once state reaches 1. A zero, negative or NaN duration finishes on the first
// step that moves time. PositiveDuration: the caller knows the duration to be positive (its
// timing is plain).
template <bool PositiveDuration>
[[gnu::always_inline]] inline void Tween::Advance(TweenCase& tween, float delta) {
    float step;
    if (PositiveDuration || tween.duration > 0) [[likely]]
        step = delta / tween.duration;
    else
        step = delta > 0 ? 1.0f : 0.0f;
    // The step is capped at 1 only where it can matter: progress and deltas are never negative,
    // so a sum below 1 means a step below 1.
    float state = tween.state + step;
    if (state >= 1) [[unlikely]]
        state = FinalStep(tween, step);
    tween.state = state;
}

template <bool DelayStage>
[[gnu::always_inline]] inline void Tween::Step(TweenCase& tween, float delta) {
    if (DelayStage && tween.delay > 0 && tween.delay > tween.currentDelay) [[unlikely]] {
        tween.currentDelay += delta;  // what is left over when the wait ends is dropped
    } else {
        Advance<false>(tween, delta);
        Apply(tween, delta);
    }
    if (tween.isCompleted) [[unlikely]]
        Finish(tween);
}

// Step for a tween known to be valid, active, unpaused and unfinished, with plain timing (no
// delay, a positive duration), whose way of applying progress is known too.
template <TweenCase::Apply How>
[[gnu::always_inline]] inline void Tween::StepRunning(TweenCase& tween, float delta) {
    Advance<true>(tween, delta);
    if constexpr (How == TweenCase::Apply::FloatCallback) {
        // Linear: the progress is the eased value.
        TweenCase::FloatPayload& data = tween.FloatData();
        data.call(data.context, data.startValue + data.change * tween.state);
    } else {
        tween.Invoke(delta);
    }
    if (tween.isCompleted) [[unlikely]]
        Finish(tween);
}

// Out of the pass's loop, so that the common step keeps nothing of its own for it.
[[gnu::noinline]] float Tween::FinalStep(TweenCase& tween, float step) {
    tween.isCompleted = true;
    return tween.state + std::min(step, 1.0f);
}

// Out of the pass's loop: a tween completes once, and what it runs then is long.
[[gnu::noinline]] void Tween::Finish(TweenCase& tween) {
    if (tween.apply == TweenCase::Apply::FloatCallback)
        static_cast<SystemTweenCases::Float&>(tween).SystemTweenCases::Float::DefaultComplete();
    else
        tween.DefaultComplete();
    tween.NotifyCompleted();
    tween.MarkKilled();
}

// The compaction a marked list needs is done by the same walk that steps the tweens, so that
// every tween is touched once a pass: each live entry moves down over the holes met so far
// (order kept, ActiveID updated) just before it is stepped. The result is the same as
// compacting first and then stepping indices 0 .. count-1.
template <bool DelayStage>
void Tween::RunPass(List& list, float delta, float unscaledDelta) {
    ++list.framesCount;
    if (!list.hasActiveTweens) return;
    list.compactingWalk = list.requiresActiveReorganization;
    list.requiresActiveReorganization = false;
    list.reorganizeFromID = -1;
    ++passDepth;
    list.walking = true;
    // The time scale is read once a pass; each case gets its own walk so that a step does not
    // test it again.
    if (engine::Time::timeScale() == 0.0f)
        Walk<DelayStage, true>(list, delta, unscaledDelta);
    else
        Walk<DelayStage, false>(list, delta, unscaledDelta);
    list.walking = false;
    --passDepth;
    RemoveKilled(list);
    if (passDepth == 0) releasedDuringPass.clear();
}

// One run of the walk over slots [read, end]. Moving: each tween moves down to write first, and
// free slots are passed over; otherwise the run stops at the first free slot and says so. A
// moved tween's old slot keeps a copy of it until the end of the pass (see Walk), which costs
// the step no store.
// Checked: the look-ahead is bounded by the list's highest used slot, which a listener may raise;
// an unchecked run ends at least PREFETCH_DISTANCE slots below the highest slot registered
// before the pass, which stays used or emptied but in the array for the whole pass.
template <bool DelayStage, bool ScaledTimeStopped, bool Moving, bool Checked>
[[gnu::always_inline]] inline bool Tween::WalkRun(List& list, std::ptrdiff_t& read, std::ptrdiff_t& write,
                                                  std::ptrdiff_t end, const float (&deltas)[2]) {
    for (; read <= end; ++read) {
        TweenCase** slots = list.tweens.data();
        if (!Checked || read + PREFETCH_DISTANCE <= list.maxActiveLookupID) [[likely]]
            Prefetch(slots[read + PREFETCH_DISTANCE]);
        TweenCase* tween = slots[read];
        if constexpr (Moving) {
            if (!tween) [[unlikely]]
                continue;
            slots[write] = tween;
            tween->ActiveID = static_cast<std::int32_t>(write);
            ++write;
        } else {
            if (!tween) [[unlikely]]
                return true;
        }
        StepEntry<DelayStage, ScaledTimeStopped>(*tween, deltas);
    }
    return false;
}

template <bool DelayStage, bool ScaledTimeStopped>
void Tween::Walk(List& list, float delta, float unscaledDelta) {
    const float deltas[2] = {delta, unscaledDelta};  // by isUnscaled
    // The walk has three parts, each with only the tests it needs: up to the first free slot
    // nothing moves; from there to the last tween registered before the pass, every tween moves
    // down over the free slots met so far; then come the tweens registered during the pass.
    // The first two end with a run whose look-ahead is bounded; before it, it needs no bound.
    // The array is read again every time round: a listener may register tweens, which then run
    // in this pass, and growing the array moves it. A reset during the pass empties every slot
    // and puts the tweens started after it behind the last one; the walk then moves them down
    // from slot 0 (see DestroyObject).
    const std::ptrdiff_t passBound = list.maxActiveLookupID;
    const std::ptrdiff_t unboundedEnd = passBound - PREFETCH_DISTANCE;
    std::ptrdiff_t read = 0;
    std::ptrdiff_t write = 0;
    bool freeSlotMet = WalkRun<DelayStage, ScaledTimeStopped, false, false>(list, read, write, unboundedEnd, deltas);
    if (!freeSlotMet)
        freeSlotMet = WalkRun<DelayStage, ScaledTimeStopped, false, true>(list, read, write, passBound, deltas);
    write = read;
    if (freeSlotMet) {
        WalkRun<DelayStage, ScaledTimeStopped, true, false>(list, read, write, unboundedEnd, deltas);
        WalkRun<DelayStage, ScaledTimeStopped, true, true>(list, read, write, passBound, deltas);
    }
    // The tweens registered during the pass, which move like the rest: first those behind the
    // highest used slot, then those that found no slot there and wait (and whatever these start).
    int startedThisPass = 0;
    for (;;) {
        for (; read <= list.maxActiveLookupID; ++read) {
            TweenCase** slots = list.tweens.data();
            if (read + PREFETCH_DISTANCE <= list.maxActiveLookupID) [[likely]]
                Prefetch(slots[read + PREFETCH_DISTANCE]);
            TweenCase* tween = slots[read];
            if (!tween) continue;
            // Emptied first: with no free slot met, read is write.
            slots[read] = nullptr;
            StepLateStarter<DelayStage, ScaledTimeStopped>(list, *tween, write, startedThisPass, deltas);
        }
        if (!list.queueing) [[likely]]
            break;
        const LateStarts at = PlaceWaiting<DelayStage, ScaledTimeStopped>(list, read, {write, startedThisPass}, deltas);
        write = at.write;
        startedThisPass = at.started;
    }
    if (list.resetInWalk) [[unlikely]] {
        NoteResetInWalk(list);
        write = 0;
    }
    // The slots a tween moved out of, past the last one written, still hold copies: a slot holds
    // its own tween only where the tween's ActiveID names it (OwnTween), which is how anything a
    // listener runs during the pass tells them apart.
    if (write <= passBound) std::fill(list.tweens.data() + write, list.tweens.data() + passBound + 1, nullptr);
    if (list.compactingWalk) list.maxActiveLookupID = static_cast<int>(write - 1);
    list.compactingWalk = false;
}

// Moves a tween started during the pass to the next slot of the walk and steps it. A chain of
// tweens that each finish within one step and start the next (a short loop after a long frame)
// would never end, so past a generous bound late starters wait for the next pass.
template <bool DelayStage, bool ScaledTimeStopped>
[[gnu::always_inline]] inline void Tween::StepLateStarter(List& list, TweenCase& tween, std::ptrdiff_t& write,
                                                          int& startedThisPass, const float (&deltas)[2]) {
    if (list.resetInWalk) [[unlikely]] {
        NoteResetInWalk(list);
        write = 0;
    }
    list.tweens[static_cast<std::size_t>(write)] = &tween;
    tween.ActiveID = static_cast<std::int32_t>(write);
    ++write;
    if (++startedThisPass > MAX_STARTS_PER_PASS) [[unlikely]] {
        if (startedThisPass == MAX_STARTS_PER_PASS + 1)
            engine::Log::Warning(
                "[Tween]: More than {0} tweens started within one pass of the {1} list; the rest "
                "run from the next pass.",
                MAX_STARTS_PER_PASS, list.name);
        return;
    }
    StepEntry<DelayStage, ScaledTimeStopped>(tween, deltas);
}

// Gives the waiting tweens their slots, in the order they were started, once the walk has passed
// every slot: the live tweens then sit below write, and as the live count counts the waiting ones
// too and never exceeds the length, there is room for them from write on. A tween they start
// waits behind them. A reset during one of their steps lets go of those still waiting; the
// tweens started after it may find slots behind the highest used one (read is past the last the
// walk has seen), and as they were started first, the walk meets them first.
template <bool DelayStage, bool ScaledTimeStopped>
[[gnu::noinline]] Tween::LateStarts Tween::PlaceWaiting(List& list, std::ptrdiff_t read, LateStarts at,
                                                        const float (&deltas)[2]) {
    while (list.waitingHead < list.waiting.size()) {
        if (read <= list.maxActiveLookupID) [[unlikely]]
            return at;
        TweenCase& tween = *list.waiting[list.waitingHead++];
        const bool killed = tween.isKilling;  // with no slot, its kill could not be queued
        StepLateStarter<DelayStage, ScaledTimeStopped>(list, tween, at.write, at.started, deltas);
        if (killed) QueueKill(list, &tween);
    }
    list.waiting.clear();
    list.waitingHead = 0;
    list.queueing = false;
    return at;
}

// A reset emptied every slot, those the walk has filled included: the caller fills them from 0
// again.
[[gnu::noinline]] void Tween::NoteResetInWalk(List& list) {
    list.resetInWalk = false;
}

void Tween::RemoveKilled(List& list) {
    // Last to first; popping as it goes also takes in a kill queued by a dying tween's captures.
    // A removal reads both lines of its tween, which the pass stepped long before: those of the
    // tween a few places further down the queue are asked for while this one is removed.
    constexpr std::size_t REMOVAL_LOOK_AHEAD = 4;
    while (list.killingCount > 0) {
        const std::size_t next = --list.killingCount;
        if (next >= REMOVAL_LOOK_AHEAD) {
            const auto* ahead = reinterpret_cast<const char*>(list.killingTweens[next - REMOVAL_LOOK_AHEAD]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + TweenPool::LINE);
        }
        TweenCase* tween = list.killingTweens[next];
        RemoveActiveTween(tween);
    }
}

void Tween::ForEachEntry(List& list, void (*action)(TweenCase&)) {
    // Up to the highest used slot: between a removal and the next compaction live tweens can
    // sit above the live count.
    const int end =
        std::min<int>(std::max(list.count, list.maxActiveLookupID + 1), static_cast<int>(list.tweens.size()));
    for (int i = 0; i < end; ++i)
        if (TweenCase* tween = OwnTween(list.tweens.data(), static_cast<std::size_t>(i))) action(*tween);
    for (std::size_t k = list.waitingHead; k < list.waiting.size(); ++k) action(*list.waiting[k]);
}

void Tween::Pause(UpdateMethod tweenType) {
    if (List* list = ListFor(tweenType)) ForEachEntry(*list, [](TweenCase& t) { t.Pause(); });
}

void Tween::Resume(UpdateMethod tweenType) {
    if (List* list = ListFor(tweenType)) ForEachEntry(*list, [](TweenCase& t) { t.Resume(); });
}

void Tween::Remove(UpdateMethod tweenType) {
    if (List* list = ListFor(tweenType)) ForEachEntry(*list, [](TweenCase& t) { t.Kill(); });
}

void Tween::PauseAll() {
    for (auto& list : lists) ForEachEntry(list, [](TweenCase& t) { t.Pause(); });
}

void Tween::ResumeAll() {
    for (auto& list : lists) ForEachEntry(list, [](TweenCase& t) { t.Resume(); });
}

void Tween::RemoveAll() {
    for (auto& list : lists) ForEachEntry(list, [](TweenCase& t) { t.Kill(); });
}

std::shared_ptr<TweenCaseCollection> Tween::BeginTweenCaseCollection() {
    activeTweenCaseCollection = std::make_shared<TweenCaseCollection>();
    isActiveTweenCaseCollectionEnabled = true;
    return activeTweenCaseCollection;
}

void Tween::EndTweenCaseCollection() {
    activeTweenCaseCollection.reset();
    isActiveTweenCaseCollectionEnabled = false;
}

TweenCase::Ptr Tween::DelayedCall(float delay, SimpleCallback callback, bool unscaledTime, UpdateMethod tweenType) {
    if (!(delay > 0)) {
        if (callback) callback();
        return nullptr;
    }
    auto tween = MakeTween<SystemTweenCases::Default>();
    tween->OnComplete(std::move(callback));
    return StartTypedTween(std::move(tween), delay, 0, unscaledTime, tweenType);
}

// What StartTypedTween does, for a tween known to be new (so neither registered nor killed).
TweenCase::Ptr Tween::StartFloat(TweenHandle<SystemTweenCases::Float> tween, float time, float delay, bool unscaledTime,
                                 UpdateMethod tweenType) {
    tween->Configure(delay, time, unscaledTime, tweenType);
    TweenCase::Ptr started = std::move(tween);
    Enlist<false>(started, tweenType);
    return started;
}

TweenCase::Ptr Tween::DoColor(const glm::vec4& startValue, const glm::vec4& resultValue, float time,
                              SystemTweenCases::ColorCase::TweenColorCallback callback, bool unscaledTime,
                              UpdateMethod tweenType) {
    auto tween = MakeTween<SystemTweenCases::ColorCase>(startValue, resultValue, std::move(callback));
    return StartTypedTween(std::move(tween), time, 0, unscaledTime, tweenType);
}

TweenCase::Ptr Tween::DoWaitForCondition(SystemTweenCases::Condition::TweenConditionCallback callback,
                                         bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<SystemTweenCases::Condition>(std::move(callback));
    return StartTypedTween(std::move(tween), std::numeric_limits<float>::max(), 0, unscaledTime, tweenType);
}

TweenCase::Ptr Tween::NextFrame(SimpleCallback callback, int framesOffset, bool unscaledTime,
                                UpdateMethod updateMethod) {
    TweenCase::Ptr tween;
    switch (updateMethod) {
        case UpdateMethod::Update:
            tween = MakeTween<SystemTweenCases::UpdateNextFrame>(std::move(callback), framesOffset);
            break;
        case UpdateMethod::FixedUpdate:
            tween = MakeTween<SystemTweenCases::FixedUpdateNextFrame>(std::move(callback), framesOffset);
            break;
        case UpdateMethod::LateUpdate:
            tween = MakeTween<SystemTweenCases::LateUpdateNextFrame>(std::move(callback), framesOffset);
            break;
        default:
            return nullptr;
    }
    tween->SetUnscaledMode(unscaledTime);
    return tween->StartTween();
}

engine::RoutineHandle Tween::InvokeRoutine(engine::Routine routine) {
    Tween* host = Instance();
    if (!host) {
        engine::Log::Error("[Tween]: There is no tween host to run the routine on.");
        return {};
    }
    return host->StartRoutine(std::move(routine));
}

void Tween::StopRoutine(engine::RoutineHandle& handle) {
    if (Tween* host = Instance())
        host->engine::Behaviour::StopRoutine(handle);
    else
        engine::RoutineScheduler::Stop(handle);
    handle = {};
}

void Tween::DestroyObject() {
    if (Tween* host = Instance()) host->StopAllRoutines();
    std::vector<TweenCase::Ptr> released;
    for (auto& list : lists) {
        ReleaseAll(list, released);
        list.killingCount = 0;  // their slots are gone with the rest
        list.count = 0;
        list.hasActiveTweens = false;
        list.requiresActiveReorganization = false;
        list.reorganizeFromID = -1;
        if (list.walking) {
            // The pass under way goes on over the emptied slots. Tweens started from now on go
            // behind the highest slot it will reach (or wait, if none is left there), where the
            // walk meets them and steps them; it moves them down from slot 0, which it learns
            // of through resetInWalk. Put at the front at once, they would be moved onto one
            // another by a walk that has already counted the slots before them.
            list.compactingWalk = true;
            list.resetInWalk = true;
        } else {
            list.compactingWalk = false;
            list.maxActiveLookupID = -1;
        }
    }
    // As a removed tween's do, their listeners go, once every list is clean (what they hold may
    // start or kill tweens as it goes): a collection they hold would keep its members, which
    // hold it.
    for (auto& tween : released) tween->DropListeners();
    // The tween being stepped may be the one whose listener asked for the reset.
    if (passDepth > 0)
        for (auto& tween : released) releasedDuringPass.push_back(std::move(tween));
}

template void Tween::RunPass<true>(List&, float, float);
template void Tween::RunPass<false>(List&, float, float);

}  // namespace curbside
