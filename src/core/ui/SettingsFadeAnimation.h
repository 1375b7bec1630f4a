#pragma once
// The settings column fading in and out, each button through a canvas group of its own.

#include "core/ui/SettingsAnimation.h"

#include <vector>

namespace engine::ui {
class CanvasGroup;
}

namespace curbside {

class SettingsFadeAnimation final : public SettingsAnimation {
public:
    float elementFadeDuration = 0.2f;  // authored

    // By button index; null where the button reference is missing.
    const std::vector<engine::ui::CanvasGroup*>& CanvasGroups() const { return canvasGroups; }

protected:
    void AddExtraComponents() override;
    TweenCase::Ptr ShowButton(int index, SettingsButtonBase& button, glm::vec2 position) override;
    TweenCase::Ptr HideButton(int index, SettingsButtonBase& button, glm::vec2 position) override;

private:
    TweenCase::Ptr FadeTo(int index, float from, float to, Ease::Type easing);

    std::vector<engine::ui::CanvasGroup*> canvasGroups;
};

}  // namespace curbside
