/*
 * Runs the restore callback if one is set, logs otherwise, and plays the press sound either way.
 */
#include "core/ui/SettingsRestoreButton.h"

#include "engine/Log.h"

namespace curbside {

void SettingsRestoreButton::OnClick() {
    if (restorePurchases)
        restorePurchases();
    else
        engine::Log::Info("[Settings Panel]: no purchase manager to restore the purchases with; nothing restored.");
    PlayButtonSound();
}

}  // namespace curbside
