#pragma once
// The settings column popping out button by button, each growing from nothing.

#include "core/ui/SettingsAnimation.h"

namespace curbside {

class SettingsScaleAnimation final : public SettingsAnimation {
public:
    float elementMovementDuration = 0.25f;  // authored

protected:
    TweenCase::Ptr ShowButton(int index, SettingsButtonBase& button, glm::vec2 position) override;
    TweenCase::Ptr HideButton(int index, SettingsButtonBase& button, glm::vec2 position) override;

private:
    TweenCase::Ptr ScaleTo(SettingsButtonBase& button, float from, float to, Ease::Type easing);
};

}  // namespace curbside
