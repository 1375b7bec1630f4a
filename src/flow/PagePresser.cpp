#include "flow/PagePresser.h"

#include "core/ui/UIController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "flow/UIComplete.h"
#include "flow/UIGameOver.h"
#include "flow/UIMainMenu.h"
#include "publisher/AdCard.h"
#include "publisher/LocalAdNetwork.h"

namespace curbside {

namespace {
template <typename Page>
Page* Registered() {
    return UIController::Instance() ? UIController::GetPage<Page>() : nullptr;
}
}  // namespace

bool PagePresser::PressNext() {
    // An advert covers everything: nothing else is pressed until its card is closed.
    if (LocalAdNetwork::IsShowingFullScreen()) {
        CloseAdCard();
        return true;
    }
    if (GameController::IsGameActive()) return false;
    if (GameController::Result() == GameController::LevelResult::Playing) {
        UIMainMenu* menu = UIMainMenu::Instance();
        return menu && PressButton(menu, menu->playButton);
    }
    auto* complete = Registered<UIComplete>();
    if (complete && PressButton(complete, complete->noThanksButton)) return true;
    auto* gameOver = Registered<UIGameOver>();
    return gameOver && PressButton(gameOver, gameOver->replayButton);
}

bool PagePresser::CloseAdCard() {
    const AdCard* card = LocalAdNetwork::CurrentCard();
    if (!card || !card->IsCloseVisible()) return false;
    // A rewarded video is watched to its end, as a player who asked for it would.
    if (card->WouldForfeit()) return false;
    engine::Log::Info("[Page Presser]: the advert's card is closed.");
    return card->Close();
}

bool PagePresser::PressButton(const UIPage* page, engine::ui::Button* button) {
    if (!page || !button || !page->IsPageDisplayed() || !button->IsInteractable()) return false;
    if (!button->gameObject()->activeInHierarchy()) return false;
    auto* rect = button->GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    // Without a window nothing draws the UI, so its rectangles are brought up to date here.
    rect->RecomputeNow();
    engine::Log::Info("[Page Presser]: press {0}", button->gameObject()->name());
    engine::Input::QueueTap(rect->WorldRect().center());
    return true;
}

}  // namespace curbside
