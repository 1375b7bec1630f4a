#pragma once
// A sound as PCM: interleaved float samples in [-1, 1], one or two channels. Clips are
// immutable once made and shared (std::shared_ptr<const AudioClip>), so that the mixing thread
// can read one while the game lets go of it.

#include <memory>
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

    const std::string& name() const { return clipName; }
    int frequency() const { return rate; }
    int channels() const { return channelCount; }
    int samples() const { return frameCount; }  // frames: one sample per channel
    float length() const { return rate > 0 ? static_cast<float>(frameCount) / static_cast<float>(rate) : 0.0f; }
    const float* data() const { return pcm.data(); }
    // The sample of a channel (the only one for a mono clip) at a frame; 0 outside the clip.
    float Sample(int frame, int channel = 0) const;

    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

private:
    std::string clipName;
    int rate;
    int channelCount;
    int frameCount;
    std::vector<float> pcm;
};

}  // namespace engine
