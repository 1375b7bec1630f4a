#pragma once
// What the frame benchmarks share: the busiest shipped level (the most passengers), a data
// folder of their own, and a player who taps the next playable passenger every few frames
// without waiting, so that passengers walk and slide while buses come and go; a won level is
// played again instead of moving on.

#include "board/LevelController.h"
#include "board/LevelDatabaseLoader.h"
#include "board/LevelElementBehavior.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "flow/GameController.h"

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

private:
    std::filesystem::path path;
};

class ImpatientPlayer {
public:
    static constexpr int TAP_EVERY_FRAMES = 8;

    explicit ImpatientPlayer(int levelIndex) : level(levelIndex) {}

    // Called once a frame, before the game's step.
    void Drive() {
        if (++frame % TAP_EVERY_FRAMES != 0) return;
        if (curbside::GameController::Result() == curbside::GameController::LevelResult::Won)
            curbside::LevelController::Progress().DisplayLevelNumber = level - 1;
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return;
        for (curbside::LevelElementBehavior* element : curbside::LevelController::HighlightedElements()) {
            if (element->IsSubmitted()) continue;
            glm::vec3 p = camera->WorldToScreenPoint(element->transform()->position() + glm::vec3(0, 0.5f, 0));
            engine::Input::QueueTap({p.x, p.y});
            return;
        }
    }

private:
    int level;
    int frame = 0;
};

}  // namespace benchplay
