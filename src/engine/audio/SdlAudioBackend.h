#pragma once
// A sound device opened through SDL: float stereo at the mixer's rate, with SDL converting for
// the hardware. SDL pulls frames from the mixer on its own thread.

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int BUFFER_FRAMES = 512;

    // Null (and the reason in error) when SDL's audio or the device does not open.
    static std::unique_ptr<SdlAudioBackend> Open(AudioMixer& mixer, int frequency, std::string& error);
    ~SdlAudioBackend() override;

    const char* Name() const override { return driverName.c_str(); }
    bool IsDevice() const override { return true; }
    int Frequency() const override { return frequency; }

private:
    SdlAudioBackend(std::uint32_t device, int frequency, std::string driver);
    static void Callback(void* user, std::uint8_t* stream, int length);

    std::uint32_t device;
    int frequency;
    std::string driverName;
};

}  // namespace engine
