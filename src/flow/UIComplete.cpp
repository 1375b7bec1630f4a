/*
 * Runs the page shown after a win, from counting up the reward to loading the next level. Control
 * passes along a chain of callbacks: the label counts up, is pushed, the coins fly, and their
 * landing pays the reward and opens the buttons; a watched video runs a similar chain for the
 * multiplied reward. Four flags shared by the steps record what is paid, earned or left, and keep
 * a late or repeated callback from paying twice. Callbacks hold the page weakly, because tweens,
 * adverts and coins can outlast it. BindLayout has to run before Initialise, which attaches the
 * listeners to the buttons it found.
 */
#include "flow/UIComplete.h"

#include "board/LevelController.h"
#include "core/tween/SystemTweenCases.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIController.h"
#include "economy/CurrenciesController.h"
#include "economy/CurrencyIcon.h"
#include "economy/CurrencyType.h"
#include "economy/CurrencyUIPanelSimple.h"
#include "economy/FloatingCloud.h"
#include "economy/LivesManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/PageTools.h"
#include "publisher/ManagerAds.h"

#include <fmt/format.h>

#include <string>

namespace curbside {

namespace {
std::string RewardText(int amount) {
    return fmt::format("+{0}", amount);
}
}  // namespace

UIComplete* UIComplete::Build(engine::Transform* parent) {
    engine::GameObject* root = PageTools::BuildLayout(LAYOUT, "Complete", parent, MAIN_BUTTONS);
    // The root stays inactive until BindLayout has filled the page's pointers, so the page becomes
    // active only once it is bound.
    root->SetActive(false);
    auto* page = root->AddComponent<UIComplete>();
    page->BindLayout();
    root->SetActive(true);
    return page;
}

void UIComplete::BindLayout() {
    engine::GameObject* root = gameObject();
    safeZone = PageTools::Rect(root, "SafeZone");
    backgroundFade = PageTools::Fade(root, "Background");
    levelCompleteLabel = PageTools::Scale(root, "SafeZone/Title");
    rewardLabel = PageTools::Scale(root, "SafeZone/Reward");
    rewardIconImage = PageTools::Image(root, "SafeZone/Reward/Icon");
    rewardAmountText = PageTools::Text(root, "SafeZone/Reward/Amount");
    coinsPanelScalable = PageTools::Scale(root, "SafeZone/CoinsSlot");
    // Without the slot the coin panel stays null. FlyCoins then has no target and settles the
    // reward at once.
    if (engine::GameObject* slot = PageTools::Node(root, "SafeZone/CoinsSlot")) {
        coinsPanelUI = CurrencyUIPanelSimple::Build(slot->transform());
        if (coinsPanelUI && coinsPanelUI->RectTransform()) coinsPanelUI->RectTransform()->Stretch();
    }
    multiplyRewardButtonFade = PageTools::Fade(root, "SafeZone/Multiply");
    multiplyRewardButton = PageTools::Button(root, "SafeZone/Multiply");
    noThanksButtonFade = PageTools::Fade(root, "SafeZone/NoThanks");
    noThanksButton = PageTools::Button(root, "SafeZone/NoThanks");
    noThanksText = PageTools::Text(root, "SafeZone/NoThanks/Label");
}

void UIComplete::Initialise() {
    engine::Weak<UIComplete> self(this);
    PageTools::OnClick(multiplyRewardButton, [self] {
        if (auto* page = self.Get()) page->MultiplyRewardButton();
    });
    PageTools::OnClick(noThanksButton, [self] {
        if (auto* page = self.Get()) page->NoThanksButton();
    });
    if (coinsPanelUI) coinsPanelUI->Initialise();
    const Currency* coins = CurrenciesController::GetCurrency(CurrencyType::Coins);
    if (rewardIconImage) {
        const std::string sprite = CurrencyIcon::SpriteName(coins ? coins->icon : "");
        rewardIconImage->SetSprite(sprite);
        rewardIconImage->SetColor(CurrencyIcon::Tint(sprite));
    }
    coinsHash = FloatingCloud::StringToHash(CurrencyTypeName(CurrencyType::Coins));
    if (safeZone) NotchSaveArea::RegisterRectTransform(safeZone);
}

void UIComplete::PlayShowAnimation() {
    // The same page object is shown after each win. A closing delay left from the last showing
    // would report the reopened page as closed, and an old "NO, THANKS" delay would bring the
    // button in too early.
    KillActive(noThanksAppearTween);
    KillActive(hideTween);
    rewardPaid = rewardMultiplied = multipliedPaid = leaving = false;
    // The last argument makes these hides immediate, so the parts start out of sight and don't
    // animate away first.
    rewardLabel.Hide(1.1f, 0.5f, 0, true);
    multiplyRewardButtonFade.Hide(0.4f, 0, true);
    noThanksButtonFade.Hide(0.4f, 0, true);
    coinsPanelScalable.Hide(1.1f, 0.5f, 0, true);
    // Both buttons stay dead until the reward has landed; OnRewardLanded and ShowNoThanks bring
    // them back.
    PageTools::SetInteractable(multiplyRewardButton, false);
    PageTools::SetInteractable(noThanksButton, false);
    PageTools::SetText(noThanksText, NO_THANKS_TEXT);
    backgroundFade.Show(0.3f);
    levelCompleteLabel.Show(1.1f, 0.5f);
    coinsPanelScalable.Show(1.1f, 0.5f);
    const LevelData* level = LevelController::LoadedStageData();
    currentReward = level ? level->CoinsReward() : -1;
    engine::Weak<UIComplete> self(this);
    ShowRewardLabel(currentReward, false, 0.3f, [self] {
        auto* page = self.Get();
        if (!page) return;
        engine::ui::RectTransform* label = page->rewardLabel.RectTransform();
        // With no label there is nothing to push, so the chain goes straight on. FlyCoins finds
        // the label missing as well and calls back at once, which still pays the reward.
        if (!label)
            return page->FlyCoins([self] {
                if (auto* p = self.Get()) p->OnRewardLanded();
            });
        page->pushTween = DOPushScale(label->transform(), 1.1f, 1.0f, 0.2f, 0.2f);
        page->pushTween->OnComplete([self] {
            if (auto* p = self.Get())
                p->FlyCoins([self] {
                    if (auto* q = self.Get()) q->OnRewardLanded();
                });
        });
    });
    // Reported right away, while the count is still running. From here on PayOutstanding and
    // AdsReward rely on the page counting as displayed.
    UIController::OnPageOpened(this);
}

void UIComplete::FlyCoins(SimpleCallback onHit) {
    engine::ui::RectTransform* target = coinsPanelUI ? coinsPanelUI->RectTransform() : nullptr;
    if (!FloatingCloud::Instance() || !target || !rewardLabel.RectTransform()) {
        // Nothing to fly with or to: the reward is still the player's.
        engine::Log::Warning("[Level Complete]: no coin cloud to fly the reward with; paid at once.");
        // The callback runs before FlyCoins returns, so callers must have their flags set
        // beforehand.
        if (onHit) onHit();
        return;
    }
    FloatingCloud::SpawnCurrency(coinsHash, rewardLabel.RectTransform(), target, FLYING_COINS, {}, std::move(onHit));
}

// The flag means settled rather than credited: in picture mode nothing is added, yet the flag is
// set, so the buttons still appear as usual.
void UIComplete::PayReward() {
    rewardPaid = true;
    if (GameController::IsPicture())
        engine::Log::Info("[Level Complete]: shown for a picture; the reward of {0} is not paid.", currentReward);
    else
        CurrenciesController::Add(CurrencyType::Coins, currentReward);
}

// This comes on top of the plain reward. With a reward of 20 it adds 60, making 80 in all.
void UIComplete::PayMultipliedReward() {
    multipliedPaid = true;
    CurrenciesController::Add(CurrencyType::Coins, currentReward * REWARD_MULTIPLIER);
}

// The win is stored at once: coins still in the air when the game quits are paid here, or they
// would be lost with it.
void UIComplete::PayOutstanding() {
    if (!IsPageDisplayed()) return;
    if (!rewardPaid) PayReward();
    // Owed only between the video paying out and its coins landing. Both payments set their flags,
    // so coins that land afterwards add nothing.
    if (rewardMultiplied && !multipliedPaid) PayMultipliedReward();
}

// The first call pays and opens the buttons; later ones stop at the flag. The video button comes
// at once and "NO, THANKS" half a second after it.
void UIComplete::OnRewardLanded() {
    if (rewardPaid) return;
    PayReward();
    multiplyRewardButtonFade.Show(0.4f);
    PageTools::SetInteractable(multiplyRewardButton, true);
    ShowNoThanks(0.5f);
}

void UIComplete::ShowNoThanks(float delay) {
    engine::Weak<UIComplete> self(this);
    noThanksAppearTween = Tween::DelayedCall(delay, [self] {
        auto* page = self.Get();
        // The video may have paid during the delay. The button then belongs to
        // OnMultipliedRewardLanded, which brings it back as "CONTINUE".
        if (!page || page->rewardMultiplied) return;
        page->noThanksButtonFade.Show(0.4f);
        PageTools::SetInteractable(page->noThanksButton, true);
    });
}

void UIComplete::MultiplyRewardButton() {
    // Refused until the plain reward is settled, so the two coin flights and their payments can't
    // overlap.
    if (leaving || rewardMultiplied || !rewardPaid) return;
    PageTools::PlayButtonSound();
    // Keeps "NO, THANKS" from arriving while the advert is up. WaitForAdToShowNoThanks takes over
    // bringing it back.
    KillActive(noThanksAppearTween);
    engine::Log::Info("MANAGER ADS REWARDED");
    engine::Weak<UIComplete> self(this);
    ManagerAds::ShowRewardedAd([self] {
        if (auto* page = self.Get()) page->AdsReward();
    });
    WaitForAdToShowNoThanks();
}

// A video that never shows, or is closed before it pays, must not leave the player with no way
// on: once no video covers the screen, "NO, THANKS" comes back as it would have.
void UIComplete::WaitForAdToShowNoThanks() {
    // If "NO, THANKS" had already appeared before the video was asked for, it is still usable and
    // there is nothing to wait for.
    if (noThanksButton && noThanksButton->interactable) return;
    engine::Weak<UIComplete> self(this);
    // The wait is kept in the same handle as the delay, so whatever cancels the one cancels the
    // other: a paid video, or the page being shown again.
    noThanksAppearTween = Tween::DoWaitForCondition([self](SystemTweenCases::Condition& wait) {
        auto* page = self.Get();
        if (!page || page->rewardMultiplied || page->leaving) return void(wait.Kill());
        if (ManagerAds::IsShowingFullScreen()) return;
        // The wait ends before the delay starts; left running, it would be asked again and start
        // another delay.
        wait.Kill();
        page->ShowNoThanks(0.5f);
    });
}

void UIComplete::AdsReward() {
    // A video paid after the page was left (or a second one) pays nothing here.
    if (!IsPageDisplayed() || leaving || rewardMultiplied) return;
    // Set first, so a second callback stops at the check above and PayOutstanding knows the extra
    // reward is owed while its coins are still in the air.
    rewardMultiplied = true;
    KillActive(noThanksAppearTween);
    multiplyRewardButtonFade.Hide(0.4f, 0, true);
    noThanksButtonFade.Hide(0.4f, 0, true);
    const int multiplied = currentReward * REWARD_MULTIPLIER;
    LivesManager::AddLife();
    PageTools::SetInteractable(multiplyRewardButton, false);
    PageTools::SetInteractable(noThanksButton, false);
    engine::Weak<UIComplete> self(this);
    ShowRewardLabel(multiplied, false, 0.3f, [self] {
        if (auto* page = self.Get())
            page->FlyCoins([self] {
                if (auto* p = self.Get()) p->OnMultipliedRewardLanded();
            });
    });
}

// Only the payment is guarded, since PayOutstanding may already have made it. The button must come
// back in either case, as AdsReward hid both ways on.
void UIComplete::OnMultipliedRewardLanded() {
    if (!multipliedPaid) PayMultipliedReward();
    PageTools::SetText(noThanksText, CONTINUE_TEXT);
    PageTools::SetInteractable(noThanksButton, true);
    PageTools::SetActive(noThanksButton ? noThanksButton->gameObject() : nullptr, true);
    noThanksButtonFade.Show(0.4f);
}

void UIComplete::NoThanksButton() {
    if (leaving) return;
    // Besides stopping a second press from advancing twice, this ends the wait for an advert and
    // makes a video that pays late count for nothing.
    leaving = true;
    PageTools::PlayButtonSound();
    PageTools::SetInteractable(noThanksButton, false);
    PageTools::SetInteractable(multiplyRewardButton, false);
    UIController::HidePage<UIComplete>();
    GameController::LoadNextLevel();
    LivesManager::AddLife();
}

void UIComplete::HomeButton() {
    PageTools::PlayButtonSound();
}

// Any earlier count is stopped first, so two tweens never write the same text. When immediate,
// onCompleted runs before this returns; otherwise it runs at the end of the count.
void UIComplete::ShowRewardLabel(int amount, bool immediately, float duration, SimpleCallback onCompleted) {
    KillActive(countTween);
    rewardLabel.Show(1.1f, 0.5f, 0, immediately);
    if (immediately) {
        PageTools::SetText(rewardAmountText, RewardText(amount));
        if (onCompleted) onCompleted();
        return;
    }
    PageTools::SetText(rewardAmountText, "+0");
    engine::Weak<engine::ui::Text> label(rewardAmountText);
    countTween = Tween::DoFloat(0.0f, static_cast<float>(amount), duration, [label](float value) {
        // The cast drops the fraction, so 12.5 shows as "+12". The text is held weakly because the
        // tween may outlive it.
        if (auto* text = label.Get()) text->SetText(RewardText(static_cast<int>(value)));
    });
    if (onCompleted) countTween->OnComplete(std::move(onCompleted));
}

void UIComplete::PlayHideAnimation() {
    if (!IsPageDisplayed()) return;
    backgroundFade.Hide(0.25f);
    coinsPanelScalable.Hide(1.1f, 0.5f);
    engine::Weak<UIComplete> self(this);
    // Closing waits as long as the background's fade, so the page isn't reported closed while it
    // is still fading. PlayShowAnimation cancels this delay if the page comes back first.
    hideTween = Tween::DelayedCall(0.25f, [self] {
        if (auto* page = self.Get()) UIController::OnPageClosed(page);
    });
}

}  // namespace curbside
