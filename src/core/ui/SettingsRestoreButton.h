#pragma once
// Restores the player's earlier purchases through the offer store. It never takes part in the
// column.

#include "core/ui/SettingsButtonBase.h"

namespace curbside {

class SettingsRestoreButton final : public SettingsButtonBase {
public:
    bool IsActive() const override { return false; }
    void OnClick() override;
};

}  // namespace curbside
