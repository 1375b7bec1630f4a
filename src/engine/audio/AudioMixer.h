#pragma once
// Our software mixer: voices that play clips at their own volume and pitch, summed into
// interleaved stereo float frames. The game thread changes voices; a device thread (or the null
// backend, on the game thread) calls Mix. Every access takes the mixer's lock, which is
// recursive, so a caller can hold a Batch to make several changes land in the same buffer.
//
// Mix never allocates and never frees a clip: clips are released on the game thread, by the
// voice change that drops them.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

struct VoiceHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 names no voice
    explicit operator bool() const { return generation != 0; }
};

class AudioMixer {
public:
    static constexpr int DEFAULT_FREQUENCY = 48000;
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 3.0f;

    VoiceHandle CreateVoice();
    void ReleaseVoice(VoiceHandle voice);  // stale or empty handles are ignored

    void SetClip(VoiceHandle voice, AudioClipPtr clip);  // stops the voice
    void SetVolume(VoiceHandle voice, float volume);     // clamped to [0, 1]
    void SetPitch(VoiceHandle voice, float pitch);       // clamped to [MIN_PITCH, MAX_PITCH]
    void SetLoop(VoiceHandle voice, bool loop);
    void SetMute(VoiceHandle voice, bool mute);
    // From the start (or from the position set while stopped).
    void Play(VoiceHandle voice);
    void Stop(VoiceHandle voice);  // back to the start
    void SetPaused(VoiceHandle voice, bool paused);
    bool IsPlaying(VoiceHandle voice) const;  // playing and not paused
    double Time(VoiceHandle voice) const;     // seconds into the clip
    void SetTime(VoiceHandle voice, double seconds);

    void SetMasterVolume(float volume);  // clamped to [0, 1]
    float MasterVolume() const;
    void SetPaused(bool paused);  // everything; paused voices keep their place
    bool Paused() const;

    void SetFrequency(int frequency);  // the output rate, set by the backend
    int Frequency() const;
    int VoiceCount() const;    // voices in use
    int PlayingCount() const;  // voices playing and not paused

    // Writes frames stereo frames (2 floats each) to out: the sum of every playing voice,
    // clamped to [-1, 1]. Silence while paused.
    void Mix(float* out, int frames);

    // Holds the lock for a group of changes.
    std::unique_lock<std::recursive_mutex> Batch() const { return std::unique_lock(lock); }
    // Drops every voice and restores the defaults (handles given out before go stale).
    void Reset();

private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0;  // in the clip's frames
        float volume = 1;
        float pitch = 1;
        float appliedGain = 0;  // the gain the last buffer ended on, for click-free changes
        std::uint32_t generation = 1;
        bool inUse = false;
        bool loop = false;
        bool mute = false;
        bool playing = false;
        bool paused = false;
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    float TargetGain(const Voice& v) const { return v.mute ? 0.0f : v.volume * masterVolume; }
    void MixVoice(Voice& v, float* out, int frames);

    mutable std::recursive_mutex lock;
    std::vector<Voice> voices;
    std::vector<std::uint32_t> freeVoices;
    float masterVolume = 1;
    bool paused = false;
    int frequency = DEFAULT_FREQUENCY;
};

}  // namespace engine
