#pragma once
// The tween engine. One host behaviour (made by TweenInitModule, surviving scene loads) steps
// three fixed-capacity lists of running tweens: the per-frame list in its Update, the fixed-step
// list in its FixedUpdate and the after-frame list in its LateUpdate. Registering is an O(1)
// append; finished tweens are removed lazily at the end of their list's pass and the list is
// compacted once, by the walk of its next pass (or by a registration that comes first).
//
// Listeners and Invoke may start, kill or complete tweens during a pass: kills are deferred,
// new tweens are appended behind the live ones and stepped in the same pass. A list grows only
// when its live count has reached its length.
//
// Only the per-frame list waits out a tween's delay; the other two lists start a tween at once.
// A scaled tween stands still while the time scale is exactly 0; an unscaled one goes on.

#include "core/tween/Callbacks.h"
#include "core/tween/SystemTweenCases.h"
#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseCollection.h"
#include "core/tween/UpdateMethod.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Weak.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace curbside {

class Tween final : public engine::Behaviour {
public:
    Tween() = default;

    // Allocates the three lists with exactly these capacities.
    void Initialise(int tweensUpdateCount, int tweensFixedUpdateCount, int tweensLateUpdateCount, bool systemLogs);

    static Tween* Instance() { return instance.Get(); }

    // Registers a tween (a list whose live count has reached its length grows by 50, with a
    // warning). Called by StartTween.
    static void AddTween(const TweenCase::Ptr& tween, UpdateMethod tweenType);
    static void Pause(UpdateMethod tweenType);
    static void Resume(UpdateMethod tweenType);
    static void PauseAll();
    static void ResumeAll();
    static void Remove(UpdateMethod tweenType);  // kills every tween of the list
    static void RemoveAll();
    // Queues a registered tween for removal at the end of its list's pass; a tween that holds no
    // slot has nothing to remove and is not queued.
    static void MarkForKilling(const TweenCase::Ptr& tween);
    static void MarkForKilling(TweenCase* tween);
    // Frees the tween's slot. Only the passes call it.
    static void RemoveActiveTween(TweenCase* tween);

    // Every tween registered until EndTweenCaseCollection joins the returned collection.
    static std::shared_ptr<TweenCaseCollection> BeginTweenCaseCollection();
    static void EndTweenCaseCollection();

    // delay <= 0 calls the callback at once and returns an empty handle.
    static TweenCase::Ptr DelayedCall(float delay, SimpleCallback callback, bool unscaledTime = false,
                                      UpdateMethod tweenType = UpdateMethod::Update);
    // Any callable taking a float; a small one (SystemTweenCases::InlineFloatCallback) is kept in
    // the tween itself, which makes the tween the cheapest to step.
    template <typename Callback>
    static TweenCase::Ptr DoFloat(float startValue, float resultValue, float time, Callback&& callback, float delay = 0,
                                  bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update) {
        return StartFloat(MakeTween<SystemTweenCases::Float>(startValue, resultValue, std::forward<Callback>(callback)),
                          time, delay, unscaledTime, tweenType);
    }
    static TweenCase::Ptr DoColor(const glm::vec4& startValue, const glm::vec4& resultValue, float time,
                                  SystemTweenCases::ColorCase::TweenColorCallback callback, bool unscaledTime = false,
                                  UpdateMethod tweenType = UpdateMethod::Update);
    static TweenCase::Ptr DoWaitForCondition(SystemTweenCases::Condition::TweenConditionCallback callback,
                                             bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
    // Calls back on the framesOffset-th next pass of the chosen list (also when asked from inside
    // a pass). An update method outside the enum returns an empty handle.
    static TweenCase::Ptr NextFrame(SimpleCallback callback, int framesOffset = 1, bool unscaledTime = false,
                                    UpdateMethod updateMethod = UpdateMethod::Update);

    // Timed routines on the host, for objects that have no behaviour of their own.
    static engine::RoutineHandle InvokeRoutine(engine::Routine routine);
    static void StopRoutine(engine::RoutineHandle& handle);

    // The rare full reset: stops the host's routines and empties the three lists. The tweens
    // let go of their listeners, as removed ones do.
    static void DestroyObject();

    // Read-only view of one list's slots: size() is the array's length, [i] the tween in slot i
    // (empty for a free slot, and during a pass for one whose tween the pass has moved down). A
    // tween started during a pass that found no slot behind the others is in no slot until the
    // pass gives it one, though it is registered and counted.
    class Slots {
    public:
        explicit Slots(const std::vector<TweenCase*>& slots) : slots(&slots) {}
        std::size_t size() const { return slots->size(); }
        bool empty() const { return slots->empty(); }
        TweenCase::Ptr operator[](std::size_t index) const;

    private:
        const std::vector<TweenCase*>* slots;
    };

    static int UpdateFramesCount() { return lists[0].framesCount; }
    static int FixedUpdateFramesCount() { return lists[1].framesCount; }
    static int LateUpdateFramesCount() { return lists[2].framesCount; }
    static Slots UpdateTweens() { return Slots(lists[0].tweens); }
    static Slots FixedTweens() { return Slots(lists[1].tweens); }
    static Slots LateTweens() { return Slots(lists[2].tweens); }
    static int ActiveCount(UpdateMethod tweenType);
    static int MaxActiveLookupID(UpdateMethod tweenType);
    static int KillingCount(UpdateMethod tweenType);  // kills waiting for the end of the pass
    bool SystemLogs() const { return systemLogs; }

    static void ResetStatics();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend class TweenCase;  // its kill queues itself here

    // Each list starts on a cache line, with the two fields every step of a pass reads again
    // (maxActiveLookupID and the slot array) at the end of the first line and the start of the
    // second: of the layouts measured, this one stepped 10,000 tweens 2-3% faster than one
    // where they fell wherever the other fields put them.
    struct alignas(64) List {
        // Tweens waiting for the end of the pass, each still owned by its slot: the first
        // killingCount entries.
        std::vector<TweenCase*> killingTweens;
        std::size_t killingCount = 0;
        const char* name = "";  // as the growth warning spells it
        int count = 0;
        int reorganizeFromID = -1;
        int framesCount = 0;
        bool hasActiveTweens = false;
        bool requiresActiveReorganization = false;
        // Set while a pass compacts the list as it walks it: new tweens then go behind the
        // highest used slot, and the walk moves them down with the rest.
        bool compactingWalk = false;
        bool walking = false;  // its pass is stepping it
        // Set during a compacting walk once a new tween has found no slot behind the highest
        // used one: it and every tween started after it in that walk wait in `waiting`.
        bool queueing = false;
        int maxActiveLookupID = -1;
        // A registered tween counts a share for its slot (TweenCase::registered) until the slot
        // is freed, so the passes walk and move plain pointers.
        std::vector<TweenCase*> tweens;
        // Tweens started during a compacting walk with no slot left behind the highest used one,
        // though the live count is below the length (the walk frees the room in front of it):
        // the walk gives them slots, in order, once it has passed every slot. Each holds the
        // list's share and counts in `count`; those from waitingHead on still wait.
        std::vector<TweenCase*> waiting;
        std::size_t waitingHead = 0;
        // DestroyObject emptied the list while its walk was under way: the walk places the
        // tweens it meets from then on from slot 0 again.
        bool resetInWalk = false;
    };

    static std::array<List, 3> MakeLists();
    static List* ListFor(UpdateMethod tweenType);
    static TweenCase::Ptr StartFloat(TweenHandle<SystemTweenCases::Float> tween, float time, float delay,
                                     bool unscaledTime, UpdateMethod tweenType);
    template <bool MayHoldSlot>
    static void Enlist(const TweenCase::Ptr& tween, UpdateMethod tweenType);
    static void Register(List& list, TweenCase& tween);
    static void RegisterAfterMakingRoom(List& list, TweenCase& tween);
    static void Wait(List& list, TweenCase& tween);
    static void Grow(List& list);
    static void QueueKill(List& list, TweenCase* tween);
    // False when the tween holds no slot, and so has no removal to come.
    static bool QueueKillOf(TweenCase& tween);
    static void GrowKilling(List& list, TweenCase* tween);
    static void Reorganize(List& list);
    template <bool DelayStage>
    static void RunPass(List& list, float delta, float unscaledDelta);
    static void Prefetch(const TweenCase* ahead);
    static bool IsValid(TweenCase& tween);
    static void Apply(TweenCase& tween, float delta);
    template <bool DelayStage, bool ScaledTimeStopped>
    static void Walk(List& list, float delta, float unscaledDelta);
    template <bool DelayStage, bool ScaledTimeStopped, bool Moving, bool Checked>
    static bool WalkRun(List& list, std::ptrdiff_t& read, std::ptrdiff_t& write, std::ptrdiff_t end,
                        const float (&deltas)[2]);
    template <bool DelayStage, bool ScaledTimeStopped>
    static void StepLateStarter(List& list, TweenCase& tween, std::ptrdiff_t& write, int& startedThisPass,
                                const float (&deltas)[2]);
    // Where the walk's late part has got to. Handed to and returned from the functions out of
    // its line by value: a cursor whose address escapes would be kept in memory across every
    // step of the whole walk.
    struct LateStarts {
        std::ptrdiff_t write;
        int started;
    };
    template <bool DelayStage, bool ScaledTimeStopped>
    static LateStarts PlaceWaiting(List& list, std::ptrdiff_t read, LateStarts at, const float (&deltas)[2]);
    static void NoteResetInWalk(List& list);
    template <bool DelayStage, bool ScaledTimeStopped>
    static void StepEntry(TweenCase& tween, const float (&deltas)[2]);
    template <bool DelayStage>
    static void Step(TweenCase& tween, float delta);
    static std::uint64_t StepFlags(const TweenCase& tween);
    template <TweenCase::Apply How>
    static void StepRunning(TweenCase& tween, float delta);
    template <bool PositiveDuration>
    static void Advance(TweenCase& tween, float delta);
    static float FinalStep(TweenCase& tween, float step);  // the capped progress; marks completion
    static void Finish(TweenCase& tween);
    static void RemoveKilled(List& list);
    static TweenCase::Ptr ReleaseSlot(TweenCase*& slot);
    static TweenCase::Ptr Release(TweenCase* tween);  // hands over the list's share
    // Every registered tween of the list, each handing over the list's share; the list is left
    // with no slot taken and nothing waiting.
    static void ReleaseAll(List& list, std::vector<TweenCase::Ptr>& released);
    // The tween in slot index if the slot is its own, else null (a free slot, or one the walk of
    // a pass under way has moved the tween out of).
    static TweenCase* OwnTween(TweenCase* const* slots, std::size_t index);
    static void ForEachEntry(List& list, void (*action)(TweenCase&));

    static inline engine::Weak<Tween> instance;
    static std::array<List, 3> lists;
    static inline std::shared_ptr<TweenCaseCollection> activeTweenCaseCollection;
    static inline bool isActiveTweenCaseCollectionEnabled = false;
    static inline int passDepth = 0;
    // Slots emptied by DestroyObject during a pass; released once the pass is over.
    static inline std::vector<TweenCase::Ptr> releasedDuringPass;

    bool systemLogs = false;
};

}  // namespace curbside
