#pragma once
// Opens the sound device (or plays silently without one), the vibrator, and the audio
// controller on the initialiser's object, with the music made over the first frames so that the
// first picture does not wait for it.

#include "core/init/InitModule.h"

#include <memory>

namespace curbside {

class AudioSettings;

class AudioControllerInitModule : public InitModule {
public:
    AudioControllerInitModule() : InitModule("Audio Controller") {}

    std::shared_ptr<const AudioSettings> audioSettings;  // null: content/audio.json
    bool playRandomMusic = true;

    void CreateComponent(Initialiser& initialiser) override;
};

}  // namespace curbside
