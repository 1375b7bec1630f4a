#pragma once
// Opens an authored web page (the privacy policy) with the desktop's opener, or, where the
// publisher layer installs its privacy choices, asks the player's consent again (its banner
// links to the policy). An address the link rules refuse (see engine::Links) keeps the button
// out of the column.

#include "core/ui/SettingsButtonBase.h"

#include <functional>
#include <string>

namespace curbside {

class SettingsLinkButton final : public SettingsButtonBase {
public:
    // Authored.
    bool isActive = true;
    std::string url;

    // Takes the address and shows the button only when the link rules accept it; a refused
    // address that is not empty is logged. An empty one means none was configured.
    void SetUrl(std::string value);

    bool IsActive() const override { return isActive; }
    void OnClick() override;

    static void SetPrivacyChoices(std::function<void()> open) { privacyChoices = std::move(open); }
    static void ResetStatics();

private:
    static inline std::function<void()> privacyChoices;
};

}  // namespace curbside
