#pragma once
// One sound or music stream played on a source of the audio controller. The case keeps track
// of its own play: once the source has moved on to another sound, the case's calls leave it
// alone. onAudioEnded is called when a wait of the clip's duration (at its pitch, in real time)
// has passed since Play.

#include "core/audio/AudioType.h"
#include "core/tween/Callbacks.h"
#include "core/tween/TweenCase.h"
#include "engine/Routine.h"
#include "engine/Weak.h"
#include "engine/audio/AudioSource.h"

#include <cstdint>
#include <memory>

namespace curbside {

class AudioCase : public std::enable_shared_from_this<AudioCase> {
public:
    using Ptr = std::shared_ptr<AudioCase>;

    AudioCase(engine::AudioSource* source, AudioType type);
    virtual ~AudioCase() = default;
    AudioCase(const AudioCase&) = delete;
    AudioCase& operator=(const AudioCase&) = delete;

    // The source, or null when it no longer exists.
    engine::AudioSource* source() const { return sourceHandle.Get(); }
    AudioType type() const { return audioType; }
    SimpleCallback onAudioEnded;

    // Plays the source's clip from the start and begins the wait for its end.
    void Play();
    void Stop();
    // Tweens the volume to value over time (real seconds), then stops when asked.
    void FadeOut(float value, float time, bool stop = false);
    // From silence up to value.
    void FadeIn(float value, float time);
    Ptr OnComplete(SimpleCallback callback);
    // Whether this case's own play is still running on the source.
    bool IsPlaying() const;

protected:
    virtual void AudioEnded();
    bool OwnsSource() const;

private:
    friend class AudioController;
    void FadeVolume(float from, float to, float time, bool stop);
    void Finish();

    engine::Weak<engine::AudioSource> sourceHandle;
    AudioType audioType;
    std::uint64_t serial = 0;
    bool started = false;
    engine::RoutineHandle endRoutine;
    TweenCase::Ptr fadeCase;
};

}  // namespace curbside
