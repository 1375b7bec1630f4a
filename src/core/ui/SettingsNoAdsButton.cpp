/*
 * Puts the column away without animation on a click, then lays it out again.
 */
#include "core/ui/SettingsNoAdsButton.h"

#include "core/ui/SettingsPanel.h"

namespace curbside {

void SettingsNoAdsButton::OnClick() {
    PlayButtonSound();
    if (SettingsPanel* panel = Panel()) {
        panel->Hide(true);
        panel->InitPositions();
    }
}

}  // namespace curbside
