#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AudioMixer.h"

#include <SDL.h>

namespace engine {

SdlAudioBackend::SdlAudioBackend(std::uint32_t device, int frequency, std::string driver)
    : device(device), frequency(frequency), driverName(std::move(driver)) {}

namespace {
// After a failed open the audio subsystem stays up: quitting it waits about 100 ms for the
// driver's probe to wind down, a wait the start of the game would take for nothing. The end of
// the process takes it down.
bool subsystemLeftUp = false;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(AudioMixer& mixer, int frequency, std::string& error) {
    if (!subsystemLeftUp && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    subsystemLeftUp = false;
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = BUFFER_FRAMES;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes, the callback always sees
    // our own format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        subsystemLeftUp = true;
        return nullptr;
    }
    mixer.SetFrequency(frequency);
    const char* driver = SDL_GetCurrentAudioDriver();
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device, frequency, driver ? driver : "sdl"));
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing the device ends the callbacks, so it comes before the subsystem that Open started is
    // released.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* user, std::uint8_t* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(user);
    // SDL gives the length in bytes; a stereo float frame takes 8 of them, so 4096 bytes are 512
    // frames.
    mixer->Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine
