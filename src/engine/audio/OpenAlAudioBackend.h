#pragma once
// A sound device opened through OpenAL (the browser build's: Web Audio underneath). OpenAL does
// not pull frames on a thread of its own: each game frame Advance refills the source's queue of
// short buffers from the mixer, keeping about QUEUED_BUFFERS * BUFFER_FRAMES frames ahead, so a
// frame that comes late still finds sound queued.

#include "engine/audio/AudioBackend.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
    static constexpr int BUFFER_FRAMES = 1024;
    static constexpr int QUEUED_BUFFERS = 6;

    // Null (and the reason in error) when no OpenAL device or context opens.
    static std::unique_ptr<OpenAlAudioBackend> Open(AudioMixer& mixer, int frequency, std::string& error);
    ~OpenAlAudioBackend() override;

    const char* Name() const override { return "openal"; }
    bool IsDevice() const override { return true; }
    int Frequency() const override { return frequency; }
    void Advance(double seconds) override;

private:
    OpenAlAudioBackend(AudioMixer& mixer, int frequency) : mixer(mixer), frequency(frequency) {}
    void Fill(unsigned buffer);

    AudioMixer& mixer;
    int frequency;
    void* device = nullptr;   // ALCdevice
    void* context = nullptr;  // ALCcontext
    unsigned source = 0;
    std::array<unsigned, QUEUED_BUFFERS> buffers{};
    std::vector<float> mixed;           // one buffer's frames, interleaved stereo
    std::vector<std::int16_t> samples;  // the same as 16-bit samples, which every OpenAL takes
};

}  // namespace engine
