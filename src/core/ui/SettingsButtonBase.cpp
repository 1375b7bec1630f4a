/*
 * Ties a column button to its panel and index, and sends clicks on its engine Button to OnClick
 * through a weak handle.
 */
#include "core/ui/SettingsButtonBase.h"

#include "core/audio/AudioController.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

void SettingsButtonBase::Init(int buttonIndex, SettingsPanel* panel) {
    index = buttonIndex;
    settingsPanel = panel;
    rectTransform = GetComponent<engine::ui::RectTransform>();
    // The panel calls Init at every layout; a second listener would run OnClick twice per click.
    if (clickHooked) return;
    if (auto* button = GetComponent<engine::ui::Button>()) {
        engine::Weak<SettingsButtonBase> self(this);
        button->AddListener([self] {
            if (auto* b = self.Get()) b->OnClick();
        });
        clickHooked = true;
    }
}

void SettingsButtonBase::PlayButtonSound() {
    AudioController::PlaySound(AudioController::sounds().buttonSound);
}

}  // namespace curbside
