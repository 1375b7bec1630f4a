#pragma once
// The settings column sliding in from the right and back out.

#include "core/ui/SettingsAnimation.h"

namespace curbside {

class SettingsPositionAnimation final : public SettingsAnimation {
public:
    // Authored.
    float elementMovementDuration = 0.25f;
    float offsetPosition = 200.0f;  // reference units to the right of the laid-out position

protected:
    TweenCase::Ptr ShowButton(int index, SettingsButtonBase& button, glm::vec2 position) override;
    TweenCase::Ptr HideButton(int index, SettingsButtonBase& button, glm::vec2 position) override;

private:
    TweenCase::Ptr Move(SettingsButtonBase& button, glm::vec2 from, glm::vec2 to, Ease::Type easing);
};

}  // namespace curbside
