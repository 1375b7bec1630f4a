#pragma once
// The no-ads purchase in the settings column. It never takes part in the column; a press puts
// the column away at once and lays it out again.

#include "core/ui/SettingsButtonBase.h"

namespace curbside {

class SettingsNoAdsButton final : public SettingsButtonBase {
public:
    bool IsActive() const override { return false; }
    void OnClick() override;
};

}  // namespace curbside
