/*
 * Drives the screen shown after a lost level, from binding its layout to starting the replay.
 * Build binds the widgets, Initialise wires the replay button, and the show and hide animations
 * each finish in a delayed call that reports the page opened or closed. Both animations first
 * cancel a pending show, so a late callback can't bring parts back onto a page that is leaving.
 */
#include "flow/UIGameOver.h"

#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIController.h"
#include "economy/LivesManager.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "flow/PageTools.h"

namespace curbside {

UIGameOver* UIGameOver::Build(engine::Transform* parent) {
    engine::GameObject* root = PageTools::BuildLayout(LAYOUT, "GameOver", parent, MAIN_BUTTONS);
    // Inactive while the component is added, so the page wakes only after BindLayout has filled
    // its fields.
    root->SetActive(false);
    auto* page = root->AddComponent<UIGameOver>();
    page->BindLayout();
    root->SetActive(true);
    return page;
}

void UIGameOver::BindLayout() {
    engine::GameObject* root = gameObject();
    safeZone = PageTools::Rect(root, "SafeZone");
    backgroundFade = PageTools::Fade(root, "Background");
    levelFailedScalable = PageTools::Scale(root, "SafeZone/Title");
    reasonScalable = PageTools::Scale(root, "SafeZone/Reason");
    reasonText = PageTools::Text(root, "SafeZone/Reason/Label");
    heartScalable = PageTools::Scale(root, "SafeZone/Heart");
    replayButtonScalable = PageTools::Scale(root, "SafeZone/Replay");
    replayButton = PageTools::Button(root, "SafeZone/Replay");
}

void UIGameOver::Initialise() {
    engine::Weak<UIGameOver> self(this);
    PageTools::OnClick(replayButton, [self] {
        if (auto* page = self.Get()) page->ReplayButton();
    });
    if (safeZone) NotchSaveArea::RegisterRectTransform(safeZone);
}

void UIGameOver::PlayShowAnimation() {
    // A hide still pending from the last showing would otherwise report the reopened page as
    // closed.
    KillActive(showTween);
    KillActive(hideTween);
    leaving = false;
    levelFailedScalable.Hide(1.1f, 0.5f, 0, true);
    reasonScalable.Hide(1.1f, 0.5f, 0, true);
    PageTools::SetText(reasonText, DOCK_FULL_TEXT);
    heartScalable.Hide(1.1f, 0.5f, 0, true);
    replayButtonScalable.Hide(1.1f, 0.5f, 0, true);
    backgroundFade.Show(0.3f);
    engine::Weak<UIGameOver> self(this);
    // The parts pop in 0.24 s into the 0.3 s fade. The opened report waits for the same moment, so
    // a hide that comes sooner cancels both.
    showTween = Tween::DelayedCall(0.24f, [self] {
        auto* page = self.Get();
        if (!page) return;
        page->levelFailedScalable.Show(1.1f, 0.5f);
        page->reasonScalable.Show(1.1f, 0.5f);
        page->heartScalable.Show(1.1f, 0.5f);
        page->replayButtonScalable.Show(1.05f, 0.5f);
        if (engine::ui::RectTransform* replay = page->replayButtonScalable.RectTransform())
            page->replayPingPongCase = DOPingPongScale(replay->transform(), 1.0f, 1.05f, 0.9f, Ease::Type::QuadIn,
                                                       Ease::Type::QuadOut, 0, true);
        UIController::OnPageOpened(page);
    });
}

void UIGameOver::PlayHideAnimation() {
    KillActive(showTween);
    backgroundFade.Hide(0.3f);
    engine::Weak<UIGameOver> self(this);
    hideTween = Tween::DelayedCall(0.3f, [self] {
        auto* page = self.Get();
        if (!page) return;
        KillActive(page->replayPingPongCase);
        UIController::OnPageClosed(page);
    });
}

void UIGameOver::ReplayButton() {
    if (leaving) return;
    // Only the next PlayShowAnimation clears this, so further presses during the 0.3 s fade-out do
    // nothing.
    leaving = true;
    PageTools::PlayButtonSound();
    UIController::HidePage<UIGameOver>();
    if (LivesManager::IsMaxLives()) LivesManager::RemoveLife();
    GameController::ReplayLevel();
}

}  // namespace curbside
