#include "game/AutoPlay.h"

#include "SolverModel.h"
#include "SolverSearch.h"
#include "board/LevelController.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "flow/GameController.h"
#include "flow/PagePresser.h"
#include "game/TapScript.h"
#include "publisher/LocalAdNetwork.h"
#include "publisher/UI_ConsentBanner.h"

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

void AutoPlay::Update() {
    if (pageFrames == 0 && curbside::UI_ConsentBanner::Existing() &&
        curbside::UI_ConsentBanner::Existing()->IsShown()) {
        // The consent banner is answered first, as a player would: accept all.
        if (TapScript::PressButton("AcceptAll")) pageFrames = curbside::PagePresser::FRAMES_BETWEEN_PRESSES;
        return;
    }
    if (finished || !LevelController::IsStageLoaded()) return;
    if (needsPlan) Plan();
    if (pageFrames > 0) {
        --pageFrames;
        return;
    }
    if (PressPages()) {
        pageFrames = curbside::PagePresser::FRAMES_BETWEEN_PRESSES;
        return;
    }
    if (reported || !GameController::IsGameActive() || next >= line.size()) return;
    idleFrames = LevelController::IsBoardIdle() ? idleFrames + 1 : 0;
    if (idleFrames <= TapScript::SETTLE_FRAMES) return;
    idleFrames = 0;
    if (TapScript::PressCell(line[next++])) ++taps;
}

bool AutoPlay::PressPages() {
    // A level's line is reported before a press on its end page moves the game on.
    bool ended = GameController::Result() != GameController::LevelResult::Playing;
    if (ended && !reported && !curbside::LocalAdNetwork::IsShowingFullScreen()) return false;
    return curbside::PagePresser::PressNext();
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
