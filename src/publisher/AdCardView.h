#pragma once
// The local ad network's full-screen card as the player sees it: a card in the game's own art
// over a backdrop that takes every press, so that nothing reaches the board or the pages while
// an ad is up. An interstitial counts down to its close button (after 3 s); a rewarded video
// counts down to its reward ("Reward in 3") with a close button from the start that gives the
// reward up, then shows "Reward earned". The card pops in and fades in unscaled time, because
// the coffee break shows it with the game paused.
//
// It follows the network: the card listener opens and closes it, and LateUpdate catches up
// with the current card in the frame the card appears, so the next frame's press is already
// the card's.

#include "core/tween/TweenCase.h"
#include "core/tween/UIFadeAnimation.h"
#include "core/ui/UiLayoutCheck.h"
#include "engine/Behaviour.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Canvas;
class GraphicRaycaster;
class Image;
class Text;
}  // namespace engine::ui

namespace curbside {

class AdCard;

class AdCardView final : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "Ad Card";
    static constexpr const char* LAYOUT_FILE = "ad_card.json";
    // The one way out of a card: its close, shown by the view once closing is allowed.
    static constexpr UiLayoutCheck::MainButton MAIN_BUTTONS[] = {{"Panel/Close", "Panel/Close"}};
    static constexpr float SHOW_SECONDS = 0.3f;
    static constexpr float HIDE_SECONDS = 0.2f;
    static constexpr float POP_SCALE = 1.06f;
    static constexpr float START_SCALE = 0.85f;

    // The layer, its card (from the layout, or a plain one) and this view, under parent.
    static AdCardView* Create(engine::Transform* parent);

    // The id of the card on screen, 0 when none.
    int ShownCardId() const { return shownCardId; }
    bool IsShown() const { return shownCardId != 0; }
    engine::GameObject* Content() const { return content.Get(); }
    engine::ui::Button* CloseButton() const;
    // The close button is on screen (the card is up and the button active).
    bool IsCloseShown() const;
    std::string CountdownText() const;
    bool IsRewardEarnedShown() const;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Bind(engine::GameObject* built);
    void Listen();
    void Open(const AdCard& card);
    void Hide();
    void Refresh(const AdCard& card);
    void Animate(bool show);
    void PressClose();
    void PressBody();

    int shownCardId = 0;
    bool shownRewarded = false;
    int shownSeconds = -1;
    int listenerId = 0;
    UIFadeAnimation fade;
    TweenCase::Ptr popTween;
    engine::Weak<engine::GameObject> content, panel, closeObject, countdown, earned, progress, forfeitHint;
    engine::Weak<engine::GameObject> interstitialLine, rewardedLine;
    engine::Weak<engine::ui::Button> closeButton;
    engine::Weak<engine::ui::Text> countdownLabel;
    engine::Weak<engine::ui::Image> progressFill;
};

}  // namespace curbside
