#pragma once
// A settings button that switches something on and off and shows which with its icon
// (activeSprite while on, disableSprite while off). It always takes part in the column: a
// switched-off setting must stay reachable to be switched on again.

#include "core/ui/SettingsButtonBase.h"

#include <string>

namespace engine::ui {
class Image;
}

namespace curbside {

class SettingsToggleButton : public SettingsButtonBase {
public:
    // Authored.
    engine::ui::Image* imageRef = nullptr;
    std::string activeSprite;
    std::string disableSprite;

    void Init(int index, SettingsPanel* settingsPanel) override;
    bool IsActive() const override { return true; }
    void OnClick() override;
    // Whether the setting is on (the state the icon shows).
    bool IsOn() const { return isActive; }

    void OnEnable() override;

protected:
    // The setting as stored now.
    virtual bool ReadState() const = 0;
    // Stores and applies a new state.
    virtual void ApplyState(bool state) = 0;

private:
    void ShowState();

    bool isActive = false;
};

}  // namespace curbside
