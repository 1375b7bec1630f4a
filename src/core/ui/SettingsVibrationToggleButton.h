#pragma once
// Vibration on or off, stored in the settings preferences.

#include "core/ui/SettingsToggleButton.h"

namespace curbside {

class SettingsVibrationToggleButton final : public SettingsToggleButton {
protected:
    bool ReadState() const override;
    void ApplyState(bool state) override;
};

}  // namespace curbside
