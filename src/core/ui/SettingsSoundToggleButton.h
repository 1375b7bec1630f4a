#pragma once
// Sound on or off: the master volume at 1 or 0, stored in the settings preferences.

#include "core/ui/SettingsToggleButton.h"

namespace curbside {

class SettingsSoundToggleButton final : public SettingsToggleButton {
protected:
    bool ReadState() const override;
    void ApplyState(bool state) override;
};

}  // namespace curbside
