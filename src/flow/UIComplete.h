#pragma once
// The level-complete screen: the reward counts up, pushes, and flies to the coin balance as ten
// coins; the first coin to land pays it. Then the player may watch a rewarded video for three
// times the reward more (and a life), or go on with "NO, THANKS" ("CONTINUE" after the video).

#include "core/tween/TweenCase.h"
#include "core/tween/UIFadeAnimation.h"
#include "core/tween/UIScaleAnimation.h"
#include "core/ui/UIPage.h"
#include "core/ui/UiLayoutCheck.h"
#include "engine/Weak.h"

#include <cstdint>

namespace engine {
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class CurrencyUIPanelSimple;

class UIComplete final : public UIPage {
public:
    static constexpr const char* LAYOUT = "complete.json";
    static constexpr UiLayoutCheck::MainButton MAIN_BUTTONS[] = {{"SafeZone/NoThanks"}, {"SafeZone/Multiply"}};
    static constexpr const char* NO_THANKS_TEXT = "NO, THANKS";
    static constexpr const char* CONTINUE_TEXT = "CONTINUE";
    static constexpr int FLYING_COINS = 10;
    static constexpr int REWARD_MULTIPLIER = 3;

    // Authored.
    engine::ui::RectTransform* safeZone = nullptr;
    UIFadeAnimation backgroundFade;
    UIScaleAnimation levelCompleteLabel;
    UIScaleAnimation rewardLabel;
    engine::ui::Image* rewardIconImage = nullptr;
    engine::ui::Text* rewardAmountText = nullptr;
    UIScaleAnimation coinsPanelScalable;
    CurrencyUIPanelSimple* coinsPanelUI = nullptr;
    UIFadeAnimation multiplyRewardButtonFade;
    engine::ui::Button* multiplyRewardButton = nullptr;
    UIFadeAnimation noThanksButtonFade;
    engine::ui::Button* noThanksButton = nullptr;
    engine::ui::Text* noThanksText = nullptr;

    static UIComplete* Build(engine::Transform* parent);
    void BindLayout();

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void MultiplyRewardButton();
    void AdsReward();
    void NoThanksButton();
    void HomeButton();
    // Algorithm of the label: "+0" counted up to "+amount" over duration (or at once).
    void ShowRewardLabel(int amount, bool immediately, float duration, SimpleCallback onCompleted);

    int CurrentReward() const { return currentReward; }
    // The reward has been paid (the first coin landed); the multiplied one too.
    bool IsRewardPaid() const { return rewardPaid; }
    bool IsRewardMultiplied() const { return rewardMultiplied; }
    // Pays at once what the shown page still owes (the game quits before the coins land).
    void PayOutstanding();
    const TweenCase::Ptr& NoThanksAppearTween() const { return noThanksAppearTween; }

private:
    void FlyCoins(SimpleCallback onHit);
    void OnRewardLanded();
    void OnMultipliedRewardLanded();
    void PayReward();
    void PayMultipliedReward();
    void ShowNoThanks(float delay);
    void WaitForAdToShowNoThanks();

    TweenCase::Ptr noThanksAppearTween;
    TweenCase::Ptr countTween;
    TweenCase::Ptr pushTween;
    TweenCase::Ptr hideTween;
    std::int32_t coinsHash = 0;
    int currentReward = 0;
    bool rewardPaid = false;
    bool multipliedPaid = false;
    bool rewardMultiplied = false;
    bool leaving = false;  // the player chose: one more press must not advance twice
};

}  // namespace curbside
