/*
 * Plays levels without a player: it solves each loaded level, taps the cells of the winning line
 * and presses through the pages in between. A level change only raises needsPlan; Update then
 * plans, deals with pages and taps when the board has settled. LateUpdate reports the result, and
 * only after that may Update press on the end page. Two guards end a run that gets nowhere, one on
 * elapsed time and one on the number of page presses.
 */
#include "game/AutoPlay.h"

#include "SolverModel.h"
#include "SolverSearch.h"
#include "board/LevelController.h"
#include "economy/LivesManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "flow/GameController.h"
#include "flow/PagePresser.h"
#include "flow/UIMainMenu.h"
#include "game/TapScript.h"
#include "publisher/LocalAdNetwork.h"
#include "publisher/UI_ConsentBanner.h"

#include <fmt/format.h>

namespace game {

using curbside::GameController;
using curbside::LevelController;

void AutoPlay::Start() {
    // Starts the stall clock here, so time that passed before this object started doesn't count.
    lastProgress = engine::Time::unscaledTime();
    levelChangedListener = GameController::AddLevelChangedListener([this] { needsPlan = true; });
}

void AutoPlay::OnDestroy() {
    // The listener captures a raw this, so it must not outlive the object.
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
    // One-based, to match LastLevel, which falls back to the number of levels in the database.
    levelNumber = LevelController::DisplayLevelNumber() + 1;
    levelStart = engine::Time::time();
    Progressed();
    if (!level) return;
    auto mode =
        GameController::Data().activateVehicles ? curbside::solve::PlayMode::Bus : curbside::solve::PlayMode::DockOnly;
    curbside::solve::SolverModel model(*level, mode);
    curbside::solve::SolverSearch search(model);
    curbside::solve::SolveResult result = search.Solve();
    // Any verdict but Winnable ends the whole run, since there is no line to play.
    if (result.verdict != curbside::solve::Verdict::Winnable) {
        Stop(fmt::format("it has no winning line: {0}", result.Reason()));
        return;
    }
    line = std::move(result.line);
}

void AutoPlay::Update() {
    if (finished) return;
    if (std::string reason = Stalled(); !reason.empty()) {
        Stop(reason);
        return;
    }
    // The banner blocks everything below while it is shown. If its button can't be pressed,
    // lastProgress stays unchanged and the stall check ends the run.
    if (pageFrames == 0 && curbside::UI_ConsentBanner::Existing() &&
        curbside::UI_ConsentBanner::Existing()->IsShown()) {
        // The consent banner is answered first, as a player would: accept all.
        if (TapScript::PressButton("AcceptAll")) pageFrames = curbside::PagePresser::FRAMES_BETWEEN_PRESSES;
        return;
    }
    if (!LevelController::IsStageLoaded()) return;
    if (needsPlan) Plan();
    // Plan may have stopped the run, so the flag is checked again.
    if (finished) return;
    if (pageFrames > 0) {
        --pageFrames;
        return;
    }
    if (OutOfLives()) {
        Stop("no lives left to start it, and none comes back while the run waits");
        return;
    }
    // Taken before the press, to tell below whether the advert's card closed during it.
    const bool cardShown = curbside::LocalAdNetwork::IsShowingFullScreen();
    if (PressPages()) {
        pageFrames = curbside::PagePresser::FRAMES_BETWEEN_PRESSES;
        // Waiting on an advert's card is no press; its close is, once it comes.
        if (cardShown && curbside::LocalAdNetwork::IsShowingFullScreen()) return;
        // A page press restarts the stall clock but not the press count, which only Progressed
        // resets. Pages that lead back to each other would never stall, so the count stops them:
        // the press after MAX_PRESSES_BETWEEN_LEVELS ends the run, and the message subtracts it
        // again.
        lastProgress = engine::Time::unscaledTime();
        if (!cardShown && ++pressesSinceProgress > MAX_PRESSES_BETWEEN_LEVELS)
            Stop(fmt::format("{0} presses on the pages changed nothing", pressesSinceProgress - 1));
        return;
    }
    if (reported || !GameController::IsGameActive() || next >= line.size()) return;
    // Counts idle frames in a row; one busy frame starts the count over. The tap comes on the
    // first frame beyond SETTLE_FRAMES, so a short pause between two moves isn't taken for a
    // settled board.
    idleFrames = LevelController::IsBoardIdle() ? idleFrames + 1 : 0;
    if (idleFrames <= TapScript::SETTLE_FRAMES) return;
    idleFrames = 0;
    // The line moves on even when the press fails, while taps counts only those that succeeded.
    if (TapScript::PressCell(line[next++])) ++taps;
    Progressed();
}

void AutoPlay::Progressed() {
    lastProgress = engine::Time::unscaledTime();
    pressesSinceProgress = 0;
}

bool AutoPlay::OutOfLives() const {
    // Only the menu's PLAY asks for a life; the complete page still owes the one a won level took.
    const curbside::UIMainMenu* menu = curbside::UIMainMenu::Instance();
    if (!menu || !menu->IsPageDisplayed() || GameController::IsGameActive()) return false;
    if (GameController::Result() != GameController::LevelResult::Playing) return false;
    if (curbside::LocalAdNetwork::IsShowingFullScreen()) return false;
    using curbside::LivesManager;
    // Infinite lives never block the start, whatever the count says.
    return LivesManager::IsStarted() && !LivesManager::IsInfinite() && LivesManager::Lives() < 1;
}

// Returns an empty string while the run is within its limit. Past it, the causes are tested from
// the outside in: no level, then an advert, then the board, and a missing page button last.
std::string AutoPlay::Stalled() const {
    if (engine::Time::unscaledTime() - lastProgress <= STALL_SECONDS) return {};
    const std::string waited = fmt::format("nothing happened for {0:.0f} s of game time", STALL_SECONDS);
    if (!LevelController::IsStageLoaded()) return "no level loaded; " + waited;
    if (curbside::LocalAdNetwork::IsShowingFullScreen()) return "the advert's card did not close; " + waited;
    if (GameController::IsGameActive() && GameController::Result() == GameController::LevelResult::Playing) {
        if (!line.empty() && next >= line.size())
            return fmt::format("its winning line is spent ({0} taps) and the level has not ended; {1}", taps, waited);
        return "the board never settled for the next tap; " + waited;
    }
    return "no page had a button to press; " + waited;
}

bool AutoPlay::PressPages() {
    // A level's line is reported before a press on its end page moves the game on.
    bool ended = GameController::Result() != GameController::LevelResult::Playing;
    // Returning false leaves the end page alone for this frame. LateUpdate reports in the same
    // frame, so the press can follow in the next Update. An advert's card is exempt and may be
    // pressed away first.
    if (ended && !reported && !curbside::LocalAdNetwork::IsShowingFullScreen()) return false;
    return curbside::PagePresser::PressNext();
}

void AutoPlay::LateUpdate() {
    // After every update of the frame that ended the level, and before the next level replaces it.
    if (finished || reported || needsPlan || GameController::Result() == GameController::LevelResult::Playing) return;
    Report(GameController::Result() == GameController::LevelResult::Won);
}

void AutoPlay::Report(bool levelWon) {
    // Keeps LateUpdate from reporting the level twice and lets PressPages move on from its end
    // page.
    reported = true;
    Progressed();
    ++played;
    if (levelWon) ++won;
    std::string text = fmt::format("level {0}: {1} in {2} taps, {3:.1f} s game time", levelNumber,
                                   levelWon ? "won" : "lost", taps, engine::Time::time() - levelStart);
    engine::Log::Info("[Auto Play]: {0}", text);
    if (report) {
        std::fprintf(report, "%s\n", text.c_str());
        // Flushed line by line, so the results so far are in the file even if the run ends
        // abruptly.
        std::fflush(report);
    }
    // Without a window a lost level would only be replayed: the line was wrong, and the run says
    // so. In a window the demo replays it.
    if ((!levelWon && report) || levelNumber >= LastLevel()) Finish();
}

int AutoPlay::LastLevel() const {
    // A positive lastLevel wins over the database. Without a level controller the answer is 1, so
    // the run ends after its first reported level.
    if (lastLevel > 0) return lastLevel;
    const curbside::LevelController* levels = curbside::LevelController::Instance();
    return levels ? static_cast<int>(levels->database.Levels().size()) : 1;
}

void AutoPlay::Stop(const std::string& reason) {
    stopReason = reason;
    // Before any level loaded there is no number to give.
    std::string text = levelNumber > 0 ? fmt::format("level {0}: stopped: {1}", levelNumber, reason)
                                       : fmt::format("stopped: {0}", reason);
    engine::Log::Error("[Auto Play]: {0}", text);
    if (report) {
        std::fprintf(report, "%s\n", text.c_str());
        std::fflush(report);
    }
    Finish();
}

void AutoPlay::Finish() {
    // Set even without a runtime to quit, so Update and LateUpdate do nothing from here on.
    finished = true;
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestQuit();
}

}  // namespace game
