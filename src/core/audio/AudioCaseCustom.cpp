/*
 * Runs the caller's callback first, then returns an auto-release source unless that callback has
 * already released it.
 */
#include "core/audio/AudioCaseCustom.h"

#include "core/audio/AudioController.h"

namespace curbside {

void AudioCaseCustom::AudioEnded() {
    AudioCase::AudioEnded();
    if (autoRelease && !released)
        AudioController::ReleaseCustomSource(std::static_pointer_cast<AudioCaseCustom>(shared_from_this()), 0);
}

}  // namespace curbside
