#pragma once
// Mixes on the game thread into a scratch buffer that nobody hears.

#include "engine/audio/AudioBackend.h"

#include <vector>

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    static constexpr int CHUNK_FRAMES = 512;

    explicit NullAudioBackend(AudioMixer& mixer, int frequency);
    const char* Name() const override { return "null"; }
    bool IsDevice() const override { return false; }
    int Frequency() const override { return frequency; }
    // Mixes the frames that seconds of playback take; the fraction of a frame is carried over.
    void Advance(double seconds) override;
    // The last chunk mixed (stereo frames), for tests that look at what was played.
    const std::vector<float>& LastChunk() const { return scratch; }

private:
    AudioMixer& mixer;
    int frequency;
    double carry = 0;
    std::vector<float> scratch;
};

}  // namespace engine
