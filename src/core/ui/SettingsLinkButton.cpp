/*
 * Tests the address once, when it is set, so a press only has to read the resulting flag before it
 * runs the installed callback or opens the page.
 */
#include "core/ui/SettingsLinkButton.h"

#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <utility>

namespace curbside {

ENGINE_REGISTER_STATICS(SettingsLinkButton);

void SettingsLinkButton::SetUrl(std::string value) {
    url = std::move(value);
    isActive = engine::Links::IsAcceptedUrl(url);
    if (!isActive && !url.empty())
        engine::Log::Warning(
            "[Settings Panel]: the {0} button's address ({1} characters) is not an http or https address with a "
            "host; the button is off.",
            gameObject()->name(), url.size());
}

void SettingsLinkButton::OnClick() {
    // Comes before the callback is looked at: a refused address silences the button even where
    // privacy choices are installed.
    if (!isActive) return;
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
