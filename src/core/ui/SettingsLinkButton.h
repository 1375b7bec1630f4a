#pragma once
// Opens an authored web page (the privacy policy) with the desktop's opener, or, where the
// publisher layer installs its privacy choices, asks the player's consent again (its banner
// links to the policy).

#include "core/ui/SettingsButtonBase.h"

#include <functional>
#include <string>

namespace curbside {

class SettingsLinkButton final : public SettingsButtonBase {
public:
    // Authored.
    bool isActive = true;
    std::string url;

    bool IsActive() const override { return isActive; }
    void OnClick() override;

    static void SetPrivacyChoices(std::function<void()> open) { privacyChoices = std::move(open); }
    static void ResetStatics();

private:
    static inline std::function<void()> privacyChoices;
};

}  // namespace curbside
