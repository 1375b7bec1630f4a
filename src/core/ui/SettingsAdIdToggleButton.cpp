/*
 * Stores the advertising id choice inverted, as an opt-out, so a preference never written reads as
 * allowed.
 */
#include "core/ui/SettingsAdIdToggleButton.h"

#include "engine/Prefs.h"

namespace curbside {

bool SettingsAdIdToggleButton::IsAllowed() {
    return engine::Prefs::GetInt(PREF_KEY, 0) == 0;
}

void SettingsAdIdToggleButton::Store(bool allowed) {
    engine::Prefs::SetInt(PREF_KEY, allowed ? 0 : 1);
    // A later Store(true) does not put this key back.
    if (!allowed) engine::Prefs::DeleteKey(ID_PREF_KEY);
    engine::Prefs::Save();
}

void SettingsAdIdToggleButton::ApplyState(bool state) {
    Store(state);
    PlayButtonSound();
}

}  // namespace curbside
