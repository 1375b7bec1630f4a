#pragma once
// What the frame benchmarks share: the busiest shipped level (the most passengers), a data
// folder of their own, and a player who goes through the pages as a player would and taps the
// next playable passenger every few frames without waiting, so that passengers walk and slide
// while buses come and go; a won level is played again instead of moving on.

#include "board/LevelController.h"
#include "board/LevelDatabaseLoader.h"
#include "board/LevelElementBehavior.h"
#include "economy/LivesManager.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "flow/GameController.h"
#include "flow/PagePresser.h"

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace benchplay {

inline int BusiestLevelIndex() {
    curbside::LevelDatabase database;
    std::vector<curbside::LevelIssue> issues;
    curbside::LevelDatabaseLoader::Load(curbside::LevelDatabaseLoader::DefaultPath(), database, issues);
    int best = 0, most = -1;
    for (std::size_t i = 0; i < database.Levels().size(); ++i) {
        int passengers = database.Levels()[i].GetBlocksAmount();
        if (passengers > most) most = passengers, best = static_cast<int>(i);
    }
    return best;
}

// A data folder for one benchmark run, set as the game's and removed afterwards.
class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
        engine::DataFolder::Set(path);
    }
    ~TempDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// Plays the level through the game's own pages: PLAY on the menu, a tap on the next playable
// passenger every few frames, then "NO, THANKS" / "CONTINUE" on the complete page or the replay
// after a loss (an advert's card is closed when one is up). Before a won level moves on, the
// save is set back one level, so that the next level is this one again. The player has infinite
// lives: this one loses often, and five lives would see the menu's add-lives panel in a minute.
class ImpatientPlayer {
public:
    static constexpr int TAP_EVERY_FRAMES = 8;
    static constexpr int INFINITE_LIVES_SECONDS = 24 * 3600;
    static constexpr int MAX_PAGE_FRAMES = 3600;

    explicit ImpatientPlayer(int levelIndex) : level(levelIndex) {}

    // Called once a frame, before the game's step.
    void Drive() {
        if (curbside::LivesManager::IsStarted() && !curbside::LivesManager::IsInfinite())
            curbside::LivesManager::StartInfiniteLives(INFINITE_LIVES_SECONDS);
        if (curbside::GameController::IsGameActive()) {
            TapNextPassenger();
            return;
        }
        if (pageFrames > 0) {
            --pageFrames;
            return;
        }
        if (curbside::GameController::Result() == curbside::GameController::LevelResult::Won)
            curbside::LevelController::Progress().DisplayLevelNumber = level - 1;
        if (curbside::PagePresser::PressNext()) pageFrames = curbside::PagePresser::FRAMES_BETWEEN_PRESSES;
    }
    // The frames the level is being played in, against those spent on the pages between plays.
    static bool IsPlaying() { return curbside::GameController::IsGameActive(); }
    // Drives the frames between two plays, each stepped by stepFrame (the game's step, and a
    // draw where frames are drawn); false when the level is not played again within a minute of
    // game time (the player is stuck on a page).
    template <typename StepFrame>
    bool StepToPlay(StepFrame&& stepFrame, int& pageFrames) {
        for (int i = 0; i < MAX_PAGE_FRAMES; ++i, ++pageFrames) {
            if (IsPlaying()) return true;
            Drive();
            stepFrame();
        }
        return IsPlaying();
    }

private:
    void TapNextPassenger() {
        if (++frame % TAP_EVERY_FRAMES != 0) return;
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return;
        for (curbside::LevelElementBehavior* element : curbside::LevelController::HighlightedElements()) {
            if (element->IsSubmitted()) continue;
            glm::vec3 p = camera->WorldToScreenPoint(element->transform()->position() + glm::vec3(0, 0.5f, 0));
            engine::Input::QueueTap({p.x, p.y});
            return;
        }
    }

    int level;
    int frame = 0;
    int pageFrames = 0;
};

}  // namespace benchplay
