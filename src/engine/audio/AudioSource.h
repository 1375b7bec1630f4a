#pragma once
// A component that plays one clip at a time through the mixer. Sources are two-dimensional: the
// spatial blend is kept for the game's settings but does not pan or attenuate. A source stops
// when it is disabled or its object deactivated, and cannot play while inactive.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <cstdint>

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return currentClip; }
    void SetClip(AudioClipPtr clip);  // stops the source
    float volume() const { return volumeValue; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitchValue; }
    // Resamples: 2 plays an octave up in half the time. Clamped to the mixer's range.
    void SetPitch(float pitch);
    bool loop() const { return loopFlag; }
    void SetLoop(bool loop);
    bool mute() const { return muteFlag; }
    void SetMute(bool mute);
    float spatialBlend() const { return spatialBlendValue; }
    void SetSpatialBlend(float blend);
    bool playOnAwake() const { return playOnAwakeFlag; }
    void SetPlayOnAwake(bool value) { playOnAwakeFlag = value; }

    void Play();  // from the start; logged and ignored while inactive
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;  // false while paused
    float time() const;      // seconds into the clip
    void SetTime(float seconds);
    // Grows by one at every Play: lets a holder tell whether the source still plays its sound.
    std::uint64_t playSerial() const { return serial; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    VoiceHandle voice;
    AudioClipPtr currentClip;
    float volumeValue = 1;
    float pitchValue = 1;
    float spatialBlendValue = 0;
    bool loopFlag = false;
    bool muteFlag = false;
    bool playOnAwakeFlag = false;
    bool playedOnAwake = false;
    std::uint64_t serial = 0;
};

}  // namespace engine
