#include "core/ui/SettingsToggleButton.h"

#include "engine/ui/Image.h"

namespace curbside {

void SettingsToggleButton::Init(int index, SettingsPanel* settingsPanel) {
    SettingsButtonBase::Init(index, settingsPanel);
    isActive = ReadState();
    ShowState();
}

// The setting may have changed elsewhere while the column was away.
void SettingsToggleButton::OnEnable() {
    isActive = ReadState();
    ShowState();
}

void SettingsToggleButton::OnClick() {
    isActive = !isActive;
    ShowState();
    ApplyState(isActive);
}

void SettingsToggleButton::ShowState() {
    if (imageRef) imageRef->SetSprite(isActive ? activeSprite : disableSprite);
}

}  // namespace curbside
