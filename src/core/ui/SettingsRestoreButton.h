#pragma once
// Restores the player's earlier purchases through the offer store. It never takes part in the
// column. The offer store lives in a layer above this one: the scene hands the restore over as
// restorePurchases; while it does not, a press only logs.

#include "core/tween/Callbacks.h"
#include "core/ui/SettingsButtonBase.h"

namespace curbside {

class SettingsRestoreButton final : public SettingsButtonBase {
public:
    SimpleCallback restorePurchases;  // authored by the scene

    bool IsActive() const override { return false; }
    void OnClick() override;
};

}  // namespace curbside
