#pragma once
// A sound as PCM: interleaved float samples in [-1, 1], one or two channels. Clips are
// immutable once made and shared (std::shared_ptr<const AudioClip>), so that the mixing thread
// can read one while the game lets go of it.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int MIN_FREQUENCY = 8000;
    static constexpr int MAX_FREQUENCY = 192000;

    // A rate outside [MIN_FREQUENCY, MAX_FREQUENCY], a channel count other than 1 or 2, or a
    // sample count that does not divide by the channels is logged and gives an empty clip.
    static AudioClipPtr Create(std::string name, int frequency, int channels, std::vector<float> samples);
    // A mono clip of that many frames whose samples are made on first use (the first play, or
    // the first look at them): a sound that is never played is never made. Whatever render
    // gives is cut or padded with silence to the frames promised.
    using Renderer = std::function<std::vector<float>()>;
    static AudioClipPtr CreateDeferred(std::string name, int frequency, int frames, Renderer render);
    // Makes a deferred clip's samples now; the mixer asks when a clip is set on a voice, on the
    // main thread, so that the sound thread never waits for one.
    void Prepare() const;
    bool IsRendered() const;

    const std::string& name() const { return clipName; }
    int frequency() const { return rate; }
    int channels() const { return channelCount; }
    int samples() const { return frameCount; }  // frames: one sample per channel
    float length() const { return rate > 0 ? static_cast<float>(frameCount) / static_cast<float>(rate) : 0.0f; }
    const float* data() const {
        Prepare();
        return pcm.data();
    }
    // The sample of a channel (the only one for a mono clip) at a frame; 0 outside the clip.
    float Sample(int frame, int channel = 0) const;

    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
    struct Deferred {};
    AudioClip(Deferred, std::string name, int frequency, int frames, Renderer render);

private:
    std::string clipName;
    int rate;
    int channelCount;
    int frameCount;
    mutable std::vector<float> pcm;
    mutable Renderer pending;
    mutable std::once_flag rendered;
};

}  // namespace engine
