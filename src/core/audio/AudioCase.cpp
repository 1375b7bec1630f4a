/*
 * Plays a source's clip on behalf of one caller and reports when the clip's time is up. Play notes
 * the source's play serial, and stopping, fading and the end report first compare it through
 * OwnsSource, so a source that has moved on is left alone. The fade and the end wait belong to the
 * current play and are dropped by Play and Stop.
 */
#include "core/audio/AudioCase.h"

#include "core/audio/AudioController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"

namespace curbside {

AudioCase::AudioCase(engine::AudioSource* source, AudioType type) : sourceHandle(source), audioType(type) {}

bool AudioCase::OwnsSource() const {
    engine::AudioSource* s = source();
    // Before Play the serial is still 0 and could match by chance, hence the started flag.
    return s && started && s->playSerial() == serial;
}

void AudioCase::Play() {
    engine::AudioSource* s = source();
    if (!s) return;
    // An old fade has to go first: after the new serial is stored it would pass OwnsSource and
    // change the new play's volume.
    KillActive(fadeCase);
    AudioController::StopEndWait(endRoutine);
    s->Play();
    serial = s->playSerial();
    started = true;
    const engine::AudioClipPtr& clip = s->clip();
    if (!clip || !s->isPlaying()) return;
    // A 3 s clip at pitch 1.5 is waited for 2 s. On a looping source the wait covers the first
    // pass only.
    endRoutine = AudioController::StartEndWait(shared_from_this(), clip->length() / s->pitch());
}

void AudioCase::Stop() {
    // Dropping the wait means a stopped case does not call onAudioEnded.
    KillActive(fadeCase);
    AudioController::StopEndWait(endRoutine);
    if (OwnsSource()) source()->Stop();
}

void AudioCase::FadeVolume(float from, float to, float time, bool stop) {
    KillActive(fadeCase);
    if (!OwnsSource()) return;
    // Written this way round so that NaN takes the immediate path along with zero and negative
    // times.
    if (!(time > 0)) {
        source()->SetVolume(to);
        if (stop) Stop();
        return;
    }
    std::weak_ptr<AudioCase> weak = weak_from_this();
    fadeCase = Tween::DoFloat(
        from, to, time,
        [weak](float v) {
            if (auto self = weak.lock(); self && self->OwnsSource()) self->source()->SetVolume(v);
        },
        0, true);
    if (stop && fadeCase)
        fadeCase->OnComplete([weak] {
            if (auto self = weak.lock()) self->Stop();
        });
}

void AudioCase::FadeOut(float value, float time, bool stop) {
    if (OwnsSource()) FadeVolume(source()->volume(), value, time, stop);
}

void AudioCase::FadeIn(float value, float time) {
    if (!OwnsSource()) return;
    source()->SetVolume(0);
    FadeVolume(0, value, time, false);
}

AudioCase::Ptr AudioCase::OnComplete(SimpleCallback callback) {
    onAudioEnded = std::move(callback);
    return shared_from_this();
}

bool AudioCase::IsPlaying() const {
    return OwnsSource() && source()->isPlaying();
}

void AudioCase::Finish() {
    // This runs inside the wait itself; with the handle cleared, a Stop made from the callback
    // does not try to stop the running routine.
    endRoutine = {};
    if (!OwnsSource()) return;  // the source went on to another sound
    AudioEnded();
}

void AudioCase::AudioEnded() {
    if (onAudioEnded) onAudioEnded();
}

}  // namespace curbside
