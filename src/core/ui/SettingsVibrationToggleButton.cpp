/*
 * Binds the toggle to the audio controller's vibration setting; each press also plays the button
 * sound, after the state is set.
 */
#include "core/ui/SettingsVibrationToggleButton.h"

#include "core/audio/AudioController.h"

namespace curbside {

bool SettingsVibrationToggleButton::ReadState() const {
    return AudioController::IsVibrationEnabled();
}

void SettingsVibrationToggleButton::ApplyState(bool state) {
    AudioController::SetVibrationState(state);
    PlayButtonSound();
}

}  // namespace curbside
