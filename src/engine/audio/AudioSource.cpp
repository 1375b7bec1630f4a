/*
 * Drives one mixer voice per component. Volume, pitch, loop and mute are kept for the getters and
 * sent to the voice, while playing state and position live only in the mixer and are read back
 * from it. The voice is created in the constructor and released in the destructor, so settings
 * outlast clip changes.
 */
#include "engine/audio/AudioSource.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource() : voice(Audio::Mixer().CreateVoice()) {}

AudioSource::~AudioSource() {
    Audio::Mixer().ReleaseVoice(voice);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // The voice still holds the old clip here, so the mixing thread can read it until the mixer
    // swaps it.
    currentClip = std::move(clip);
    Audio::Mixer().SetClip(voice, currentClip);
}

void AudioSource::SetVolume(float value) {
    volumeValue = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    Audio::Mixer().SetVolume(voice, volumeValue);
}

void AudioSource::SetPitch(float value) {
    pitchValue = std::isfinite(value) ? std::clamp(value, AudioMixer::MIN_PITCH, AudioMixer::MAX_PITCH) : 1.0f;
    Audio::Mixer().SetPitch(voice, pitchValue);
}

void AudioSource::SetLoop(bool value) {
    loopFlag = value;
    Audio::Mixer().SetLoop(voice, value);
}

void AudioSource::SetMute(bool value) {
    muteFlag = value;
    Audio::Mixer().SetMute(voice, value);
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlendValue = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("[Audio]: Can not play a disabled audio source on {0}", gameObject() ? gameObject()->name() : "");
        return;
    }
    // Counts even when the mixer ignores the call because the clip is missing or empty.
    ++serial;
    Audio::Mixer().Play(voice);
}

void AudioSource::Stop() {
    Audio::Mixer().Stop(voice);
}
void AudioSource::Pause() {
    Audio::Mixer().SetPaused(voice, true);
}
void AudioSource::UnPause() {
    Audio::Mixer().SetPaused(voice, false);
}
bool AudioSource::isPlaying() const {
    return Audio::Mixer().IsPlaying(voice);
}
float AudioSource::time() const {
    return static_cast<float>(Audio::Mixer().Time(voice));
}
void AudioSource::SetTime(float seconds) {
    Audio::Mixer().SetTime(voice, seconds);
}

void AudioSource::OnEnable() {
    if (!playOnAwakeFlag || playedOnAwake) return;
    // Set once and for good, so later enables do not start the sound again.
    playedOnAwake = true;
    Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    Audio::Tick();
}

}  // namespace engine
