#pragma once
// The timing of one flying-coin burst, without drawing: elements fade in and spread around the
// source (each over its own 0.6 to 0.8 s), wait 0.1 s, then shrink and fly into the target over
// 0.5 s. The first arrival pays (onCurrencyHittedTarget, once per burst); each arrival plays the
// collect sound at a pitch rising by 0.01 from 0.9 and pulses the target. Everything runs on
// unscaled time, so a paused game still pays. A view (IFloatingCloudView) draws it.

#include "core/tween/Callbacks.h"
#include "core/tween/TweenCase.h"
#include "economy/IFloatingCloudView.h"
#include "engine/audio/AudioClip.h"

#include <functional>
#include <memory>
#include <vector>

namespace curbside {

class FloatingCloudBurst : public std::enable_shared_from_this<FloatingCloudBurst> {
public:
    static constexpr float DEFAULT_RADIUS = 200;
    static constexpr float DEFAULT_PITCH = 0.9f;
    static constexpr float PITCH_STEP = 0.01f;
    static constexpr float MIN_SPREAD_TIME = 0.6f;
    static constexpr float MAX_SPREAD_TIME = 0.8f;  // exclusive
    static constexpr float FADE_TIME = 0.2f;
    static constexpr float FLY_DELAY = 0.1f;
    static constexpr float FLY_TIME = 0.5f;
    static constexpr float ARRIVAL_SCALE = 0.3f;
    static constexpr float PULSE_SCALE = 1.2f;
    static constexpr float PULSE_UP_TIME = 0.15f;
    static constexpr float PULSE_DOWN_TIME = 0.1f;

    // Plays a clip at volume 1 and the given pitch; by default the audio controller's.
    using SoundPlayer = std::function<void(const engine::AudioClipPtr& clip, float pitch)>;

    struct Settings {
        int elementsAmount = 0;
        float cloudRadius = DEFAULT_RADIUS;
        engine::AudioClipPtr appearAudioClip;
        engine::AudioClipPtr collectAudioClip;
        SimpleCallback onCurrencyHittedTarget;  // the first arrival
        SimpleCallback onFinished;              // the last arrival
        SoundPlayer playSound;
    };

    // Starts a burst; the view must outlive it or Kill it first. Needs the tween host. The
    // caller's handle keeps the burst: its tweens only look it up (a burst let go, or one whose
    // runtime ended mid-flight, is freed with nothing left holding it), and then do nothing.
    static std::shared_ptr<FloatingCloudBurst> Play(Settings settings, IFloatingCloudView* view);

    // Stops every tween of the burst: nothing more is drawn, paid or reported.
    void Kill();
    bool HasHitTarget() const { return hit; }
    bool IsFinished() const { return finished == settings.elementsAmount; }
    int FinishedCount() const { return finished; }
    float CurrentPitch() const { return pitch; }

    FloatingCloudBurst(Settings settings, IFloatingCloudView* view);

private:
    void Start();
    void Spread(int index);
    void Fly(int index);
    void Arrive(int index);
    void Pulse();
    void Keep(const TweenCase::Ptr& tween);
    void PlaySound(const engine::AudioClipPtr& clip, float atPitch) const;

    Settings settings;
    IFloatingCloudView* view;
    std::vector<TweenCase::Ptr> tweens;
    bool hit = false;
    bool killed = false;
    float pitch = DEFAULT_PITCH;
    float targetScale = 1;
    int finished = 0;
};

}  // namespace curbside
