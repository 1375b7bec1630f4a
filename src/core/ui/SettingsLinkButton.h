#pragma once
// Opens an authored web page (the privacy policy) with the desktop's opener.

#include "core/ui/SettingsButtonBase.h"

#include <string>

namespace curbside {

class SettingsLinkButton final : public SettingsButtonBase {
public:
    // Authored.
    bool isActive = true;
    std::string url;

    bool IsActive() const override { return isActive; }
    void OnClick() override;
};

}  // namespace curbside
