#include "core/ui/SettingsSoundToggleButton.h"

#include "core/audio/AudioController.h"

namespace curbside {

bool SettingsSoundToggleButton::ReadState() const {
    return AudioController::GetVolume() != 0.0f;
}

// The audio controller stores the volume setting, applies it to every source and tells the
// volume listeners.
void SettingsSoundToggleButton::ApplyState(bool state) {
    AudioController::SetVolume(state ? 1.0f : 0.0f);
}

}  // namespace curbside
