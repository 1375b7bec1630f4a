#include "core/ui/SettingsRestoreButton.h"

#include "engine/Log.h"

namespace curbside {

void SettingsRestoreButton::OnClick() {
    // joins here: the offer store's purchase manager restores the purchases (restorePurchases).
    if (restorePurchases)
        restorePurchases();
    else
        engine::Log::Info("[Settings Panel]: restoring purchases waits for the offer store; nothing restored.");
    PlayButtonSound();
}

}  // namespace curbside
