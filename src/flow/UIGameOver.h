#pragma once
// The level-failed screen: the label and the heart pop in over a dimmed board and the replay
// button pulses once. Replaying costs a life only when the lives are full.

#include "core/tween/TweenCase.h"
#include "core/tween/UIFadeAnimation.h"
#include "core/tween/UIScaleAnimation.h"
#include "core/ui/UIPage.h"
#include "core/ui/UiLayoutCheck.h"

namespace engine {
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace curbside {

class UIGameOver final : public UIPage {
public:
    static constexpr const char* LAYOUT = "gameover.json";
    static constexpr UiLayoutCheck::MainButton MAIN_BUTTONS[] = {{"SafeZone/Replay"}};

    // Authored.
    engine::ui::RectTransform* safeZone = nullptr;
    UIScaleAnimation levelFailedScalable;
    UIScaleAnimation heartScalable;
    UIFadeAnimation backgroundFade;
    UIScaleAnimation replayButtonScalable;
    engine::ui::Button* replayButton = nullptr;

    static UIGameOver* Build(engine::Transform* parent);
    void BindLayout();

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void ReplayButton();
    const TweenCase::Ptr& ReplayPingPongCase() const { return replayPingPongCase; }

private:
    TweenCase::Ptr replayPingPongCase;
    TweenCase::Ptr showTween;
    TweenCase::Ptr hideTween;
    bool leaving = false;  // one replay per loss, however often the button is pressed
};

}  // namespace curbside
