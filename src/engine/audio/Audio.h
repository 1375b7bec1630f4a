#pragma once
// The audio system: one mixer for the whole process and the backend its sound goes to.
//
// Start it once the Runtime exists (a Runtime resets the audio system when it is made and when
// it ends):
//   engine::Audio::Init();      // a device when one opens, else silent play (one log line)
//   ...
//   engine::Audio::Shutdown();  // or let the Runtime's end do it
// Without Init - tests, tools - sources still work on the null backend, which advances playback
// by each frame's real time.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

#include <cstdint>
#include <memory>

namespace engine {

enum class AudioBackendKind {
    Automatic,  // the SDL device (SDL_AUDIODRIVER picks the driver), else the null backend
    Null,
};

class Audio {
public:
    static constexpr int FREQUENCY = AudioMixer::DEFAULT_FREQUENCY;

    // Returns whether a sound device is playing. Calling it again replaces the backend.
    static bool Init(AudioBackendKind kind = AudioBackendKind::Automatic);
    // A headless run (a test, a server without sound) opens no device unless SDL_AUDIODRIVER
    // names one: Automatic then plays on the null backend, and no driver prints its errors.
    static void SetHeadless(bool headless) { headlessRun = headless; }
    // Whether Automatic tries a device: not when headless without SDL_AUDIODRIVER.
    static bool WantsDevice();
    static void Shutdown();  // back to the null backend; voices stay
    static AudioMixer& Mixer();
    static AudioBackend& Backend();
    static bool HasDevice();
    // Advances the null backend by the frame's real time, once per frame however often it is
    // called. Audio sources and the listener call it from their update.
    static void Tick();
    static void ResetStatics();

private:
    static void UseNullBackend();
    static inline std::unique_ptr<AudioBackend> backend;
    static inline std::uint64_t tickedFrame = 0;
    static inline bool headlessRun = false;
};

}  // namespace engine
