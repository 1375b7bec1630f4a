#pragma once
// The level-failed screen: the label, why the level was lost and the heart pop in over a dimmed
// board and the replay button pulses once. Replaying costs a life only when the lives are full.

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
class Text;
}  // namespace engine::ui

namespace curbside {

class UIGameOver final : public UIPage {
public:
    static constexpr const char* LAYOUT = "gameover.json";
    static constexpr UiLayoutCheck::MainButton MAIN_BUTTONS[] = {{"SafeZone/Replay"}};
    // A level is lost one way only: the dock filled with no bus to take from it.
    static constexpr const char* DOCK_FULL_TEXT = "The dock is full";

    // Authored.
    engine::ui::RectTransform* safeZone = nullptr;
    UIScaleAnimation levelFailedScalable;
    UIScaleAnimation reasonScalable;
    engine::ui::Text* reasonText = nullptr;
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
