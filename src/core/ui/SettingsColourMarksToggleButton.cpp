#include "core/ui/SettingsColourMarksToggleButton.h"

#include "engine/Prefs.h"
#include "engine/Statics.h"

namespace curbside {

ENGINE_REGISTER_STATICS(SettingsColourMarksToggleButton);

// Only the value the game writes counts as on; anything else in the file reads as off.
bool SettingsColourMarksToggleButton::StoredState() {
    return engine::Prefs::GetInt(PREF_KEY, 0) == 1;
}

void SettingsColourMarksToggleButton::Store(bool on) {
    engine::Prefs::SetInt(PREF_KEY, on ? 1 : 0);
}

void SettingsColourMarksToggleButton::ApplyState(bool state) {
    Store(state);
    PlayButtonSound();
    if (listenerSlot) listenerSlot(state);
}

void SettingsColourMarksToggleButton::ResetStatics() {
    listenerSlot = nullptr;
}

}  // namespace curbside
