/*
 * Passes the authored url to the engine's opener, then plays the press sound.
 */
#include "core/ui/SettingsLinkButton.h"

#include "engine/Links.h"

namespace curbside {

void SettingsLinkButton::OnClick() {
    engine::Links::Open(url);
    PlayButtonSound();
}

}  // namespace curbside
