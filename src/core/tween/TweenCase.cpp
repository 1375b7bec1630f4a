/*
 * Configures a tween, starts it, and stores and calls its completion listeners. Most setters only
 * write fields that a later step of the tween's list reads, and return a handle so calls chain.
 * Easings that need an owner and listeners that don't fit inline go into the Extras block, made on
 * first need; its presence sends NotifyCompleted through NotifyAll.
 */
#include "core/tween/TweenCase.h"

#include "core/tween/AnimationCurveEasingFunction.h"
#include "core/tween/Tween.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <cstdlib>
#include <utility>

namespace curbside {

void detail::TweenInvariantBroken(const char* what, const char* file, int line) {
    engine::Log::Error("[Tween]: Broken invariant: {0} ({1}:{2}).", what, file, line);
    std::abort();
}

engine::GameObject* TweenCase::ParentObject() const {
    return parentObject.Get();
}

TweenCase::Ptr TweenCase::StartTween() {
    Ptr self = Self();
    // Self() is empty while no handle holds the tween, and registration needs a handle to share.
    if (!self) {
        engine::Log::Error("[Tween]: A tween has to be made with MakeTween to start.");
        return nullptr;
    }
    StartTweenFrom(self);
    return self;
}

TweenCase::Ptr TweenCase::SetDelay(float value) {
    delay = value;
    currentDelay = 0;
    // Recomputes checksTiming, without which a step would not look at the delay: 0.5 sets it, 0
    // with a duration of 0.4 clears it.
    TimingChanged();
    return Self();
}

TweenCase::Ptr TweenCase::SetDuration(float value) {
    duration = value;
    TimingChanged();
    return Self();
}

TweenCase::Ptr TweenCase::SetUnscaledMode(bool value) {
    isUnscaled = value;
    return Self();
}

TweenCase::Ptr TweenCase::SetUpdateMethod(UpdateMethod value) {
    // Once registered the tween's slot is in its first list; moving it would make its kill free
    // a slot of the wrong list.
    if (!IsActive && !isKilling) updateMethod = value;
    return Self();
}

TweenCase::Ptr TweenCase::SetEasing(Ease::Type ease) {
    easeFunction = Ease::GetFunction(ease);
    customEase = easeFunction != Ease::LinearFunction();
    // Released only after easeFunction points elsewhere, since it may have pointed into this
    // object.
    if (extras) extras->ownedEaseFunction.reset();
    return Self();
}

TweenCase::Ptr TweenCase::SetCurveEasing(const engine::AnimationCurve& curve) {
    Extras& more = MakeExtras();
    more.ownedEaseFunction = std::make_shared<AnimationCurveEasingFunction>(curve);
    // easeFunction is a bare pointer, so it must be set again whenever the owner in Extras
    // changes.
    easeFunction = more.ownedEaseFunction.get();
    customEase = true;
    return Self();
}

TweenCase::Ptr TweenCase::SetCustomEasing(std::shared_ptr<const Ease::IEasingFunction> easingFunction) {
    if (!easingFunction) {
        engine::Log::Error("[Tween]: Custom easing is missing!");
        return SetEasing(Ease::Type::Linear);
    }
    Extras& more = MakeExtras();
    more.ownedEaseFunction = std::move(easingFunction);
    easeFunction = more.ownedEaseFunction.get();
    customEase = true;
    return Self();
}

TweenCase::Ptr TweenCase::OnComplete(SimpleCallback callback) {
    if (!callback || Ended()) return Self();
    Extras& more = MakeExtras();
    // firstCompleted is used only while no listener is held anywhere, which keeps the calling
    // order: with A inline, B and C both go to moreCompleted.
    if (!inlineListener.call && !more.firstCompleted && more.moreCompleted.empty())
        more.firstCompleted = std::move(callback);
    else
        more.moreCompleted.push_back(std::move(callback));
    return Self();
}

TweenCase::Ptr TweenCase::Kill() {
    // Taken first: a tween without a slot drops its listeners, which may hold its last handles.
    Ptr self = Self();
    MarkKilled();
    return self;
}

TweenCase::Ptr TweenCase::Complete() {
    isPaused = false;
    state = 1;
    // IsCompleted() is true from here on, before the listeners have been called.
    isCompleted = true;
    return Self();
}

TweenCase::Ptr TweenCase::Pause() {
    isPaused = true;
    return Self();
}

TweenCase::Ptr TweenCase::Resume() {
    isPaused = false;
    return Self();
}

TweenCase::Ptr TweenCase::Reset() {
    state = 0;
    return Self();
}

// Needs extras to exist. All listeners are moved to locals before the first call, so one added
// meanwhile waits in the emptied slots and is not called in this round.
void TweenCase::NotifyAll() {
    InlineListener inlined = std::exchange(inlineListener, {});
    SimpleCallback first = std::exchange(extras->firstCompleted, nullptr);
    std::vector<SimpleCallback> listeners = std::exchange(extras->moreCompleted, {});
    if (inlined.call) inlined.call(inlined.context);
    if (first) first();
    for (auto& listener : listeners) listener();
}

// Needs extras, which DropListeners checks. The owned easing stays, as easeFunction may still
// point to it.
void TweenCase::DropHeldListeners() {
    extras->firstCompleted = nullptr;
    extras->moreCompleted.clear();
}

}  // namespace curbside
