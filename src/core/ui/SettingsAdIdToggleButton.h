#pragma once
// The advertising id on or off: off, the publisher's services get no advertising id and the one
// kept is forgotten. Stored as the preference "ad_id_opt_out" (1 opted out, 0 not); the button
// shows "on" while the id is allowed.

#include "core/ui/SettingsToggleButton.h"

namespace curbside {

class SettingsAdIdToggleButton final : public SettingsToggleButton {
public:
    static constexpr const char* PREF_KEY = "ad_id_opt_out";
    static constexpr const char* ID_PREF_KEY = "advertising_id";

    static bool IsAllowed();
    static void Store(bool allowed);

protected:
    bool ReadState() const override { return IsAllowed(); }
    void ApplyState(bool state) override;
};

}  // namespace curbside
