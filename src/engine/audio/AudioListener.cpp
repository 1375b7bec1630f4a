/*
 * Passes the master volume and global pause on to the shared mixer, tracks the first listener to
 * awake as the instance, and ticks the audio system each update.
 */
#include "engine/audio/AudioListener.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/audio/Audio.h"

namespace engine {

ENGINE_REGISTER_STATICS(AudioListener);

void AudioListener::ResetStatics() {
    instance = nullptr;
}

float AudioListener::volume() {
    return Audio::Mixer().MasterVolume();
}
void AudioListener::SetVolume(float value) {
    Audio::Mixer().SetMasterVolume(value);
}
bool AudioListener::pause() {
    return Audio::Mixer().Paused();
}
void AudioListener::SetPause(bool paused) {
    Audio::Mixer().SetPaused(paused);
}

void AudioListener::Awake() {
    if (instance && instance != this) {
        Log::Warning("[Audio]: There are 2 audio listeners in the scene. Only one is used.");
        return;
    }
    instance = this;
}

void AudioListener::OnDestroy() {
    // A surplus listener was never the instance, so destroying it must not clear the one in use.
    if (instance == this) instance = nullptr;
}

void AudioListener::Update() {
    Audio::Tick();
}

}  // namespace engine
