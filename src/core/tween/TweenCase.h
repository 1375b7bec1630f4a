#pragma once
// One running tween: advances a normalised progress from 0 to 1 over its duration, maps it
// through an easing curve and applies it to a target. Tweens are made with MakeTween (or new)
// and held by TweenCase::Ptr, an intrusive shared handle (TweenHandle.h); the handle a caller
// keeps stays safe to use after the tween has ended. A tween object is never reused: every
// animation makes a new one, whose memory comes from the tween pool.
//
//   auto tween = curbside::DOMove(transform, target, 0.4f)->SetEasing(Ease::Type::QuadOut);
//   tween->OnComplete([] { ... });
//   ...
//   curbside::KillActive(tween);  // from TweenExtensions.h; safe on an empty handle

#include "core/tween/Callbacks.h"
#include "core/tween/Ease.h"
#include "core/tween/TweenHandle.h"
#include "core/tween/TweenPool.h"
#include "core/tween/UpdateMethod.h"
#include "engine/Weak.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace engine {
class AnimationCurve;
class GameObject;
}  // namespace engine

namespace curbside {

class Tween;

namespace detail {

// Stops a debug build where one of the tween engine's own invariants was found broken, naming
// it; see TWEEN_INVARIANT.
[[noreturn]] void TweenInvariantBroken(const char* what, const char* file, int line);

}  // namespace detail

// Checks one of the engine's invariants (what the step's fast paths take on trust) in debug
// builds. Release builds compile it out, condition and all: it may sit in the hottest loop.
#ifdef NDEBUG
#define TWEEN_INVARIANT(condition, what) static_cast<void>(sizeof(static_cast<bool>(condition)))
#else
#define TWEEN_INVARIANT(condition, what)                 \
    (static_cast<bool>(condition) ? static_cast<void>(0) \
                                  : ::curbside::detail::TweenInvariantBroken(what, __FILE__, __LINE__))
#endif

namespace detail {

// The part of a tween that every step of a pass reads. It is the first base of TweenCase, so
// that it sits right behind the object's vtable pointer and the two fill the tween's first cache
// line: a float tween is stepped from that line alone, a typed tween checks its target from it.
// TweenCase inherits it privately and hands on to tween types only what they may touch (see
// there); keeping every member here public makes it a standard-layout record, so that a pass may
// read the eight one-byte flags from IsActive on as one word.
struct TweenCaseHot {
    // How a pass learns whether the target is still there. Virtual calls Validate(); the other
    // two answer without a call: Always for tweens without a target, Handle while CheckHandle()
    // names a live object.
    enum class Check : std::uint8_t { Always, Virtual, Handle };
    // How a pass applies progress. Virtual calls Invoke(); Nothing skips the call (the tween
    // applies nothing); FloatCallback is SystemTweenCases::Float, stepped without a virtual call.
    enum class Apply : std::uint8_t { FloatCallback, Virtual, Nothing };

    // What a float tween keeps in the payload: its start value, the change to its result
    // (resultValue - startValue, so that a step computes the same value as from the two ends
    // with one operation less) and its callback, called as call(context, value) with the
    // context's bytes by value. A small callback is those bytes; a larger one lives elsewhere,
    // with the context pointing at it. The result value itself is read only at the end, and
    // lives in the float tween's second line.
    struct FloatPayload {
        float startValue;
        float change;
        void (*call)(std::uint64_t context, float value);
        std::uint64_t context;
    };
    static constexpr std::size_t PAYLOAD_SIZE = 24;
    // What the payload holds, set once by whatever puts it there: a target's handle (Check::Handle
    // tweens, and Check::Virtual ones that also check a second object) or a FloatPayload.
    enum class Payload : std::uint8_t { None, Handle, Float };

    // Index in its list while it holds a slot; -1 once the slot has been freed, and while a tween
    // started during a pass waits for the pass to give it one.
    std::int32_t ActiveID = 0;
    // The flags a step tests, from IsActive on. Each is chosen so that the most common tween, a
    // running float tween with the linear easing, has IsActive set and all the others zero.
    // From registration until Kill.
    bool IsActive = false;
    bool isPaused = false;
    bool isCompleted = false;
    bool isUnscaled = false;
    bool customEase = false;  // easeFunction is not the shared linear function
    // A delay to wait out, or a duration that is not positive: only then does a step test either
    // (see TimingChanged).
    bool checksTiming = true;
    Check check = Check::Virtual;
    Apply apply = Apply::Virtual;
    // Not among the flags a step tests: a killed tween is no longer IsActive.
    bool isKilling = false;
    // Holds a slot in a list, which holds a handle's share of the tween (see Tween::AddTween).
    bool registered = false;
    Payload payloadKind = Payload::None;  // in what was padding: the line stays one line
    float state = 0;
    float duration = 0;
    const Ease::IEasingFunction* easeFunction = nullptr;
    // Check::Handle tweens keep their target's handle here, float tweens a FloatPayload; the
    // rest leave it unused. Reached only through TweenCase's accessors, which know which it is.
    alignas(8) unsigned char payload[PAYLOAD_SIZE] = {};
};

static_assert(sizeof(engine::Weak<engine::Object>) <= TweenCaseHot::PAYLOAD_SIZE &&
              std::is_trivially_copyable_v<engine::Weak<engine::Object>> &&
              std::is_trivially_destructible_v<engine::Weak<engine::Object>>);
static_assert(sizeof(TweenCaseHot::FloatPayload) == TweenCaseHot::PAYLOAD_SIZE);
// With the vtable pointer in front, one line (on 64-bit machines; the browser's 32-bit pointers
// leave it shorter).
static_assert(sizeof(void*) != 8 || sizeof(void*) + sizeof(TweenCaseHot) == 64);

}  // namespace detail

// The hot part is inherited privately. Tween types see the fields they may set or read; the ones
// that mirror others (checksTiming mirrors delay and duration, customEase the easing, the payload
// its kind) are written only by TweenCase's setters, so that the fast paths of a step, which
// trust them, cannot be misled.
class TweenCase : private detail::TweenCaseHot {
public:
    using Ptr = TweenHandle<TweenCase>;
    using detail::TweenCaseHot::ActiveID;
    using detail::TweenCaseHot::IsActive;

protected:
    using detail::TweenCaseHot::Apply;
    using detail::TweenCaseHot::apply;
    using detail::TweenCaseHot::Check;
    using detail::TweenCaseHot::check;
    using detail::TweenCaseHot::duration;  // whoever sets it calls TimingChanged
    using detail::TweenCaseHot::FloatPayload;
    using detail::TweenCaseHot::isCompleted;
    using detail::TweenCaseHot::isKilling;
    using detail::TweenCaseHot::isPaused;
    using detail::TweenCaseHot::isUnscaled;
    using detail::TweenCaseHot::state;

public:
    virtual ~TweenCase() { --liveCount; }
    TweenCase(const TweenCase&) = delete;
    TweenCase& operator=(const TweenCase&) = delete;

    // Every tween type's memory comes from the tween pool, on a cache line of its own.
    static void* operator new(std::size_t size) { return TweenPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { TweenPool::Deallocate(block, size); }

    // Tween objects in existence, in all runtimes; for checks that nothing keeps one alive.
    static long LiveCount() { return liveCount; }

    // Registers the tween in the list of its update method. Starting a tween that is already
    // registered, or one that was killed, does nothing.
    virtual Ptr StartTween();
    // What the base StartTween does, for a caller that already holds the tween's handle (self).
    void StartTweenFrom(const Ptr& self);
    // False once the target is gone: the pass then kills the tween without writing anything.
    virtual bool Validate() = 0;
    // Applies the current progress; deltaTime is the step this pass advanced it by.
    virtual void Invoke(float deltaTime) = 0;
    // Applies the final value.
    virtual void DefaultComplete() = 0;

    // Setters return the tween so that calls chain.
    Ptr SetDelay(float delay);  // also restarts the wait
    Ptr SetDuration(float duration);
    Ptr SetUnscaledMode(bool isUnscaled);
    Ptr SetUpdateMethod(UpdateMethod updateMethod);  // only before StartTween
    Ptr SetEasing(Ease::Type ease);
    Ptr SetCurveEasing(const engine::AnimationCurve& curve);
    Ptr SetCustomEasing(std::shared_ptr<const Ease::IEasingFunction> easingFunction);
    // Listeners accumulate and are called in the order they were added. A small lambda (a
    // pointer or two of plain captures) added first is kept inline, which costs no allocation
    // and no call through std::function's machinery. A tween that can never run again (killed
    // without a slot, removed, or let go by DestroyObject) keeps none: nothing would call or
    // drop them.
    Ptr OnComplete(SimpleCallback callback);
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SimpleCallback> && std::is_invocable_v<F&>) Ptr
        OnComplete(F&& callback) {
        using Callable = std::remove_cvref_t<F>;
        if constexpr (InlineListener::Fits<Callable>) {
            if (!inlineListener.call && !HasHeldListeners() && !Ended()) {
                new (inlineListener.context) Callable(std::forward<F>(callback));
                inlineListener.call = [](void* context) { (*std::launder(reinterpret_cast<Callable*>(context)))(); };
                return Self();
            }
        }
        return OnComplete(SimpleCallback(std::forward<F>(callback)));
    }
    // Delay, duration, time mode and list in one call, for code that starts many tweens.
    void Configure(float delayValue, float durationValue, bool unscaled, UpdateMethod method) {
        delay = delayValue;
        currentDelay = 0;
        duration = durationValue;
        TimingChanged();
        isUnscaled = unscaled;
        if (!IsActive && !isKilling) updateMethod = method;
    }

    // Stops the tween without completing it; its slot is freed at the end of its list's pass
    // (with it, its listeners; a tween without a slot drops them at once). A second Kill does
    // nothing.
    Ptr Kill();
    // Unpauses and finishes on the next step of its list: final value, listeners, kill.
    Ptr Complete();
    Ptr Pause();
    Ptr Resume();
    Ptr Reset();  // progress back to 0

    // Linear is the default of every tween; it skips the call through the easing function.
    float Interpolate(float p) const {
        if (!customEase) [[likely]]
            return p;
        return easeFunction->Interpolate(p);
    }

    float CurrentDelay() const { return currentDelay; }
    float Delay() const { return delay; }
    float State() const { return state; }
    UpdateMethod GetUpdateMethod() const { return updateMethod; }
    float Duration() const { return duration; }
    bool IsPaused() const { return isPaused; }
    bool IsUnscaled() const { return isUnscaled; }
    bool IsCompleted() const { return isCompleted; }
    bool IsKilling() const { return isKilling; }
    engine::GameObject* ParentObject() const;

protected:
    TweenCase() {
        easeFunction = Ease::LinearFunction();
        ++liveCount;
    }

    // Keeps checksTiming in step with delay and duration; whatever sets either calls it (the
    // setters and Configure do). The passes check the two agree in debug builds.
    void TimingChanged() { checksTiming = TimingNeedsCheck(delay, duration); }

    // A handle to this tween; empty for one that no handle holds (one made on the stack, or one
    // being destroyed), which must not be handed out.
    Ptr Self() { return handles > 0 ? Ptr(this) : nullptr; }

    // Tweens that have no target object (the engine's own) are always valid: the passes skip
    // their Validate call.
    void MarkAlwaysValid() { check = Check::Always; }
    // The pass checks this object's handle before every step, without calling Validate.
    void CheckTarget(engine::Object* target) {
        TWEEN_INVARIANT(payloadKind != Payload::Float, "a float tween's payload holds its callback, not a target");
        new (payload) engine::Weak<engine::Object>(target);
        payloadKind = Payload::Handle;
        check = Check::Handle;
    }
    // The target's handle, for a tween that named one with CheckTarget.
    engine::Weak<engine::Object>& CheckHandle() {
        TWEEN_INVARIANT(payloadKind == Payload::Handle, "the tween's payload holds no target handle");
        return *std::launder(reinterpret_cast<engine::Weak<engine::Object>*>(payload));
    }
    const engine::Weak<engine::Object>& CheckHandle() const {
        TWEEN_INVARIANT(payloadKind == Payload::Handle, "the tween's payload holds no target handle");
        return *std::launder(reinterpret_cast<const engine::Weak<engine::Object>*>(payload));
    }
    // Makes the payload a float tween's, which the passes then apply without a virtual call.
    FloatPayload& MakeFloatPayload() {
        TWEEN_INVARIANT(payloadKind == Payload::None, "the tween's payload is taken");
        payloadKind = Payload::Float;
        apply = Apply::FloatCallback;
        return *new (payload) FloatPayload{};
    }
    FloatPayload& FloatData() {
        TWEEN_INVARIANT(payloadKind == Payload::Float, "the tween's payload holds no float callback");
        return *std::launder(reinterpret_cast<FloatPayload*>(payload));
    }

    UpdateMethod updateMethod = UpdateMethod::Update;

private:
    // A NaN duration is checked too: it finishes like a zero one.
    static constexpr bool TimingNeedsCheck(float delayValue, float durationValue) {
        return delayValue > 0 || !(durationValue > 0);
    }
    // What a step's fast paths trust, checked in debug builds (see Tween::StepEntry).
    void CheckInvariants() const {
        TWEEN_INVARIANT(checksTiming == TimingNeedsCheck(delay, duration),
                        "checksTiming no longer mirrors delay and duration: set them through SetDelay, SetDuration "
                        "or Configure, or call TimingChanged");
        TWEEN_INVARIANT(check != Check::Handle || payloadKind == Payload::Handle,
                        "a tween checked by its target's handle has no handle");
        TWEEN_INVARIANT(apply != Apply::FloatCallback || payloadKind == Payload::Float,
                        "a tween applied as a float tween has no float payload");
        TWEEN_INVARIANT(customEase == (easeFunction != Ease::LinearFunction()),
                        "customEase no longer mirrors the easing function");
    }

    // Read by a step only when the timing is not plain; set with delay's setters.
    float delay = 0;
    float currentDelay = 0;
    std::uint32_t handles = 0;

protected:
    // Completion listeners, called in the order they were added. Most tweens have exactly one, a
    // small lambda, which is kept in inlineListener; any other callable, the listeners after the
    // first and an owned easing live in the tween's Extras, which most tweens never have.
    struct InlineListener {
        template <typename F>
        static constexpr bool Fits = std::is_trivially_copyable_v<F>&& std::is_trivially_destructible_v<F> &&
                                     sizeof(F) <= 16 && alignof(F) <= 8;
        void (*call)(void* context) = nullptr;
        alignas(8) unsigned char context[16];
    };
    InlineListener inlineListener;
    engine::Weak<engine::GameObject> parentObject;

private:
    // What a tween needs only now and then, in a block of the tween pool of its own, so that the
    // tween itself stays two cache lines long and its end touches no more than those.
    struct Extras {
        static void* operator new(std::size_t size) { return TweenPool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { TweenPool::Deallocate(block, size); }

        std::shared_ptr<const Ease::IEasingFunction> ownedEaseFunction;  // curve and custom easings
        SimpleCallback firstCompleted;                                   // the first listener when it is not inline
        std::vector<SimpleCallback> moreCompleted;                       // every listener after the first
    };
    std::unique_ptr<Extras> extras;

    Extras& MakeExtras() {
        if (!extras) extras = std::make_unique<Extras>();
        return *extras;
    }
    bool HasHeldListeners() const { return extras && (extras->firstCompleted || !extras->moreCompleted.empty()); }
    // No slot and none to come: killed (or removed), or let go by a reset while still active.
    bool Ended() const { return !registered && (isKilling || IsActive); }

private:
    friend class Tween;
    template <typename>
    friend class TweenHandle;

    void RetainHandle() { ++handles; }
    void ReleaseHandle() {
        if (--handles == 0) delete this;
    }
    std::uint32_t HandleCount() const { return handles; }

    static inline long liveCount = 0;

    void MarkKilled();
    // Calls the listeners once: taking them out first lets one of them add listeners or start
    // tweens without disturbing the ones being called.
    void NotifyCompleted() {
        if (extras) [[unlikely]] {
            NotifyAll();
            return;
        }
        if (!inlineListener.call) return;
        // Copied out: a listener added from inside this one may take the inline slot.
        InlineListener inlined = inlineListener;
        inlineListener.call = nullptr;
        inlined.call(inlined.context);
    }
    void NotifyAll();
    void DropListeners() {
        inlineListener.call = nullptr;
        if (extras) [[unlikely]]
            DropHeldListeners();
    }
    void DropHeldListeners();
};

// The hot line and one more, with room left for a pointer: a float tween fits two lines.
static_assert(sizeof(TweenCase) <= 2 * TweenPool::LINE - sizeof(void*));

}  // namespace curbside
