/*
 * Holds the process's one mixer and the backend that consumes its output. Init tries a device and
 * falls back to the null backend, which Backend also creates on demand, so callers get a working
 * backend without Init.
 */
#include "engine/audio/Audio.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/audio/NullAudioBackend.h"
#ifdef __EMSCRIPTEN__
#include "engine/audio/OpenAlAudioBackend.h"
#else
#include "engine/audio/SdlAudioBackend.h"
#endif

#include <cstdlib>
#include <string>

namespace engine {

ENGINE_REGISTER_STATICS(Audio);

namespace {
#ifdef __EMSCRIPTEN__
using DeviceBackend = OpenAlAudioBackend;  // Web Audio underneath
#else
using DeviceBackend = SdlAudioBackend;
#endif
}  // namespace

AudioMixer& Audio::Mixer() {
    static AudioMixer mixer;
    return mixer;
}

void Audio::UseNullBackend() {
    backend = std::make_unique<NullAudioBackend>(Mixer(), FREQUENCY);
}

AudioBackend& Audio::Backend() {
    if (!backend) UseNullBackend();
    return *backend;
}

bool Audio::WantsDevice() {
    if (!headlessRun) return true;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // A variable that is set but empty counts as unset.
    return driver && *driver;
}

bool Audio::Init(AudioBackendKind kind) {
    backend.reset();  // a device must be closed before another opens
    if (kind == AudioBackendKind::Automatic && !WantsDevice()) {
        Log::Info("[Audio]: Headless: no audio device is opened (set SDL_AUDIODRIVER for one); sounds play silently.");
    } else if (kind == AudioBackendKind::Automatic) {
        std::string error;
        if (auto device = DeviceBackend::Open(Mixer(), FREQUENCY, error)) {
            Log::Info("[Audio]: Playing through the {0} audio driver.", device->Name());
            backend = std::move(device);
            return true;
        }
        Log::Warning("[Audio]: No audio device could be opened ({0}); the game goes on without sound.", error);
    }
    UseNullBackend();
    return false;
}

void Audio::Shutdown() {
    // A null backend already in place is kept.
    if (backend && backend->IsDevice()) UseNullBackend();
}

bool Audio::HasDevice() {
    return backend && backend->IsDevice();
}

void Audio::Tick() {
    // Many callers may tick in one frame, but only the first advances playback. Unscaled time
    // keeps sounds running at time scale 0.
    if (Time::frameCount() == tickedFrame) return;
    tickedFrame = Time::frameCount();
    Backend().Advance(Time::unscaledDeltaTime());
}

void Audio::ResetStatics() {
    // The backend goes first, because a device pulls from the mixer on its own thread.
    backend.reset();
    Mixer().Reset();
    tickedFrame = 0;
    // The headless flag is cleared too, so SetHeadless must follow the Runtime's creation.
    headlessRun = false;
}

}  // namespace engine
