/*
 * Opens sound and vibration output first, then hands the audio controller the module's own
 * settings, or those loaded from content, and starts music if asked to.
 */
#include "core/init/AudioControllerInitModule.h"

#include "core/audio/AudioController.h"
#include "core/audio/AudioSettings.h"
#include "core/init/Initialiser.h"
#include "engine/GameObject.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Vibrator.h"

namespace curbside {

void AudioControllerInitModule::CreateComponent(Initialiser& initialiser) {
    engine::Audio::Init();  // silent play when no device opens
    engine::Vibrator::Init();
    std::shared_ptr<const AudioSettings> settings = audioSettings;
    // Load gives null when the file cannot be read, and that null is passed on as it is.
    if (!settings) settings = AudioSettings::Load(AudioSettings::MusicRendering::Later);
    AudioController::Initialise(settings, initialiser.gameObject());
    if (playRandomMusic) AudioController::PlayRandomMusic();
}

}  // namespace curbside
