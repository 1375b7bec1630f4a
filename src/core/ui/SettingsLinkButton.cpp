#include "core/ui/SettingsLinkButton.h"

#include "engine/Links.h"
#include "engine/Statics.h"

namespace curbside {

ENGINE_REGISTER_STATICS(SettingsLinkButton);

void SettingsLinkButton::OnClick() {
    if (privacyChoices)
        privacyChoices();
    else
        engine::Links::Open(url);
    PlayButtonSound();
}

void SettingsLinkButton::ResetStatics() {
    privacyChoices = nullptr;
}

}  // namespace curbside
