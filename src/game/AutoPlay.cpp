#include "game/AutoPlay.h"

#include "SolverModel.h"
#include "SolverSearch.h"
#include "board/LevelController.h"
#include "core/ui/UIController.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "flow/UIComplete.h"
#include "flow/UIGameOver.h"
#include "flow/UIMainMenu.h"
#include "game/TapScript.h"
#include "publisher/AdCard.h"
#include "publisher/LocalAdNetwork.h"

#include <fmt/format.h>

namespace game {

using curbside::GameController;
using curbside::LevelController;

void AutoPlay::Start() {
    levelChangedListener = GameController::AddLevelChangedListener([this] { needsPlan = true; });
}

void AutoPlay::OnDestroy() {
    GameController::RemoveLevelChangedListener(levelChangedListener);
}

void AutoPlay::Plan() {
    needsPlan = false;
    const curbside::LevelData* level = LevelController::LoadedStageData();
    line.clear();
    next = 0;
    taps = 0;
    idleFrames = 0;
    reported = false;
    levelNumber = LevelController::DisplayLevelNumber() + 1;
    levelStart = engine::Time::time();
    if (!level) return;
    auto mode =
        GameController::Data().activateVehicles ? curbside::solve::PlayMode::Bus : curbside::solve::PlayMode::DockOnly;
    curbside::solve::SolverModel model(*level, mode);
    curbside::solve::SolverSearch search(model);
    curbside::solve::SolveResult result = search.Solve();
    if (result.verdict != curbside::solve::Verdict::Winnable) {
        engine::Log::Error("[Auto Play]: level {0} has no winning line: {1}", levelNumber, result.Reason());
        Report(false);
        return;
    }
    line = std::move(result.line);
}

namespace {
// Frames between two presses on the pages: the press before has to be taken, and a page that
// shows has to get its buttons in place.
constexpr int PAGE_PRESS_FRAMES = 10;
}  // namespace

void AutoPlay::Update() {
    if (finished || !LevelController::IsStageLoaded()) return;
    if (needsPlan) Plan();
    if (pageFrames > 0) {
        --pageFrames;
        return;
    }
    if (PressPages()) {
        pageFrames = PAGE_PRESS_FRAMES;
        return;
    }
    if (reported || !GameController::IsGameActive() || next >= line.size()) return;
    idleFrames = LevelController::IsBoardIdle() ? idleFrames + 1 : 0;
    if (idleFrames <= TapScript::SETTLE_FRAMES) return;
    idleFrames = 0;
    if (TapScript::PressCell(line[next++])) ++taps;
}

bool AutoPlay::PressPages() {
    // An advert covers everything: nothing else is pressed until its card is closed.
    if (curbside::LocalAdNetwork::IsShowingFullScreen()) {
        CloseAdCard();
        return true;
    }
    if (GameController::IsGameActive()) return false;
    if (GameController::Result() == GameController::LevelResult::Playing)
        return PressButton(curbside::UIMainMenu::Instance(),
                           curbside::UIMainMenu::Instance() ? curbside::UIMainMenu::Instance()->playButton : nullptr);
    if (!reported) return false;
    auto* complete =
        curbside::UIController::Instance() ? curbside::UIController::GetPage<curbside::UIComplete>() : nullptr;
    if (complete && PressButton(complete, complete->noThanksButton)) return true;
    auto* gameOver =
        curbside::UIController::Instance() ? curbside::UIController::GetPage<curbside::UIGameOver>() : nullptr;
    return gameOver && PressButton(gameOver, gameOver->replayButton);
}

bool AutoPlay::CloseAdCard() {
    const curbside::AdCard* card = curbside::LocalAdNetwork::CurrentCard();
    if (!card || !card->IsCloseVisible()) return false;
    // A rewarded video is watched to its end, as a player who asked for it would.
    if (card->WouldForfeit()) return false;
    engine::Log::Info("[Auto Play]: the advert's card is closed.");
    return card->Close();
}

bool AutoPlay::PressButton(const curbside::UIPage* page, engine::ui::Button* button) {
    if (!page || !button || !page->IsPageDisplayed() || !button->IsInteractable()) return false;
    if (!button->gameObject()->activeInHierarchy()) return false;
    auto* rect = button->GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    // Without a window nothing draws the UI, so its rectangles are brought up to date here.
    rect->RecomputeNow();
    glm::vec2 centre = rect->WorldRect().center();
    engine::Log::Info("[Auto Play]: press {0}", button->gameObject()->name());
    engine::Input::QueueTap(centre);
    return true;
}

void AutoPlay::LateUpdate() {
    // After every update of the frame that ended the level, and before the next level replaces it.
    if (finished || reported || needsPlan || GameController::Result() == GameController::LevelResult::Playing) return;
    Report(GameController::Result() == GameController::LevelResult::Won);
}

void AutoPlay::Report(bool levelWon) {
    reported = true;
    ++played;
    if (levelWon) ++won;
    std::string text = fmt::format("level {0}: {1} in {2} taps, {3:.1f} s game time", levelNumber,
                                   levelWon ? "won" : "lost", taps, engine::Time::time() - levelStart);
    engine::Log::Info("[Auto Play]: {0}", text);
    if (report) {
        std::fprintf(report, "%s\n", text.c_str());
        std::fflush(report);
    }
    // Without a window a lost level would only be replayed: the line was wrong, and the run says
    // so. In a window the demo replays it.
    if ((!levelWon && report) || levelNumber >= LastLevel()) Finish();
}

int AutoPlay::LastLevel() const {
    if (lastLevel > 0) return lastLevel;
    const curbside::LevelController* levels = curbside::LevelController::Instance();
    return levels ? static_cast<int>(levels->database.Levels().size()) : 1;
}

void AutoPlay::Finish() {
    finished = true;
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestQuit();
}

}  // namespace game
