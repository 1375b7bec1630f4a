#pragma once
// A case on a source lent out to a caller (AudioController::GetCustomSource). The caller sets the
// source's clip and plays it; with autoRelease the source goes back to the controller when the
// clip ends, otherwise when the caller calls AudioController::ReleaseCustomSource.

#include "core/audio/AudioCase.h"

namespace curbside {

class AudioCaseCustom final : public AudioCase {
public:
    AudioCaseCustom(engine::AudioSource* source, AudioType type, bool autoRelease)
        : AudioCase(source, type), autoRelease(autoRelease) {}

    bool AutoRelease() const { return autoRelease; }
    bool IsReleased() const { return released; }

protected:
    void AudioEnded() override;

private:
    friend class AudioController;
    bool autoRelease;
    bool released = false;
};

}  // namespace curbside
