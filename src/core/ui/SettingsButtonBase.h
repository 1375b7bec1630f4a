#pragma once
// One round button of the settings column. The panel gives it its index and lays it out when
// IsActive() says it takes part in the column; a click on the engine Button of its object calls
// OnClick.

#include "engine/Behaviour.h"

namespace engine::ui {
class RectTransform;
}

namespace curbside {

class SettingsPanel;

class SettingsButtonBase : public engine::Behaviour {
public:
    // Called by the panel each time it lays the column out; hooks the click up the first time.
    virtual void Init(int index, SettingsPanel* settingsPanel);
    virtual bool IsActive() const = 0;
    virtual void OnClick() = 0;

    int Index() const { return index; }
    SettingsPanel* Panel() const { return settingsPanel; }
    engine::ui::RectTransform* RectTransform() const { return rectTransform; }

    // The sound of every button press.
    static void PlayButtonSound();

private:
    int index = -1;
    SettingsPanel* settingsPanel = nullptr;
    engine::ui::RectTransform* rectTransform = nullptr;
    bool clickHooked = false;
};

}  // namespace curbside
