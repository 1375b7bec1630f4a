/*
 * Each element runs through a chain of tweens in which the end of one step starts the next: Start
 * launches Spread for every index, Spread ends in Fly, and Fly ends in Arrive. The elements run
 * side by side and share the hit flag, the rising pitch, the target's scale and the finished
 * count. Tween callbacks hold only a weak reference and lock it on each call, while Keep stores
 * the live tweens so that Kill can stop them.
 */
#include "economy/FloatingCloudBurst.h"

#include "core/audio/AudioController.h"
#include "core/tween/Ease.h"
#include "core/tween/Tween.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace curbside {

std::shared_ptr<FloatingCloudBurst> FloatingCloudBurst::Play(Settings settings, IFloatingCloudView* view) {
    auto burst = std::make_shared<FloatingCloudBurst>(std::move(settings), view);
    // Start runs after make_shared and not in the constructor, because weak_from_this yields an
    // empty pointer until a shared_ptr owns the object, and every tween callback would then do
    // nothing.
    burst->Start();
    return burst;
}

FloatingCloudBurst::FloatingCloudBurst(Settings s, IFloatingCloudView* v) : settings(std::move(s)), view(v) {
    // A negative amount counts as zero. With zero elements nothing arrives, so neither callback
    // fires, yet IsFinished is true at once (0 == 0).
    settings.elementsAmount = std::max(settings.elementsAmount, 0);
}

void FloatingCloudBurst::Start() {
    PlaySound(settings.appearAudioClip, 1);
    for (int i = 0; i < settings.elementsAmount; ++i) Spread(i);
}

void FloatingCloudBurst::Spread(int index) {
    // A draw of exactly MAX_SPREAD_TIME is replaced by the next float below it, which keeps the
    // upper bound exclusive.
    const float spreadTime = std::min(engine::Random::Range(MIN_SPREAD_TIME, MAX_SPREAD_TIME),
                                      std::nextafter(MAX_SPREAD_TIME, MIN_SPREAD_TIME));
    const glm::vec2 offset = engine::Random::insideUnitCircle() * settings.cloudRadius;
    const std::weak_ptr<FloatingCloudBurst> weak = weak_from_this();
    if (view) view->Place(index, offset);
    Keep(Tween::DoFloat(
        0.0f, 1.0f, FADE_TIME,
        [weak, index](float a) {
            if (auto self = weak.lock(); self && self->view) self->view->SetAlpha(index, a);
        },
        0, true));
    auto move = Tween::DoFloat(
        0.0f, 1.0f, spreadTime,
        [weak, index](float p) {
            if (auto self = weak.lock(); self && self->view) self->view->SetSpread(index, p);
        },
        0, true);
    move->SetEasing(Ease::Type::CubicOut);
    move->OnComplete([weak, index] {
        if (auto self = weak.lock()) self->Fly(index);
    });
    Keep(move);
}

void FloatingCloudBurst::Fly(int index) {
    // A spread that completes after Kill must not start a flight, since Kill has already emptied
    // the list and would never stop the new tween.
    if (killed) return;
    const std::weak_ptr<FloatingCloudBurst> weak = weak_from_this();
    // One linear clock drives both curves of the flight: the move eases in on a sine, the
    // shrink on an exponential.
    auto flight = Tween::DoFloat(
        0.0f, 1.0f, FLY_TIME,
        [weak, index](float t) {
            auto self = weak.lock();
            if (!self || !self->view) return;
            // The scale goes from about 1 at t = 0 to 1 + (0.3 - 1) * 1 = 0.3 at t = 1.
            float scale = 1 + (ARRIVAL_SCALE - 1) * Ease::Interpolate(t, Ease::Type::ExpoIn);
            self->view->SetFlight(index, Ease::Interpolate(t, Ease::Type::SineIn), scale);
        },
        FLY_DELAY, true);
    flight->OnComplete([weak, index] {
        if (auto self = weak.lock()) self->Arrive(index);
    });
    Keep(flight);
}

void FloatingCloudBurst::Arrive(int index) {
    if (killed) return;
    if (!hit) {
        // Set before the callback runs, so code called from it already sees HasHitTarget as true.
        hit = true;
        if (settings.onCurrencyHittedTarget) settings.onCurrencyHittedTarget();
    }
    PlaySound(settings.collectAudioClip, pitch);
    pitch += PITCH_STEP;
    Pulse();
    if (view) view->Collect(index);
    // With three elements the first two arrivals return here at 1 and 2, and the third goes on to
    // report the end.
    if (++finished < settings.elementsAmount) return;
    tweens.clear();  // the finished ones; the last pulse still runs
    // The completion callback's locked pointer keeps the burst alive until Arrive returns, so
    // onFinished may drop the caller's handle.
    if (settings.onFinished) settings.onFinished();
}

// Every arrival starts its own pulse from wherever the target's scale is; close arrivals
// overlap, the later one taking over.
void FloatingCloudBurst::Pulse() {
    const std::weak_ptr<FloatingCloudBurst> weak = weak_from_this();
    auto setScale = [weak](float s) {
        auto self = weak.lock();
        if (!self) return;
        self->targetScale = s;
        if (self->view) self->view->SetTargetScale(s);
    };
    // If an arrival finds the scale at 1.1, its pulse climbs from 1.1 to 1.2 instead of jumping
    // back to 1 first.
    const float from = targetScale;
    auto up = Tween::DoFloat(from, PULSE_SCALE, PULSE_UP_TIME, setScale, 0, true);
    up->OnComplete([weak, setScale] {
        auto self = weak.lock();
        if (!self || self->killed) return;
        self->Keep(Tween::DoFloat(PULSE_SCALE, 1.0f, PULSE_DOWN_TIME, setScale, 0, true));
    });
    Keep(up);
}

void FloatingCloudBurst::Keep(const TweenCase::Ptr& tween) {
    if (!tween) return;
    // Finished tweens are dropped as new ones come, so a long burst holds only the live ones.
    std::erase_if(tweens, [](const TweenCase::Ptr& t) { return !t->IsActive; });
    tweens.push_back(tween);
}

void FloatingCloudBurst::Kill() {
    killed = true;
    // The flag and the view are cleared before any tween is stopped, so a callback that still runs
    // draws nothing and starts no further step. The list is swapped out so that the loop walks a
    // vector no callback can change.
    view = nullptr;
    std::vector<TweenCase::Ptr> running;
    running.swap(tweens);
    for (auto& tween : running) tween->Kill();
}

void FloatingCloudBurst::PlaySound(const engine::AudioClipPtr& clip, float atPitch) const {
    if (!clip) return;
    if (settings.playSound)
        settings.playSound(clip, atPitch);
    else
        AudioController::PlaySound(clip, 1, atPitch);
}

}  // namespace curbside
