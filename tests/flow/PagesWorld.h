#pragma once
// The whole game with its screens, headless: the shipped content (pages, coins, lives, adverts)
// with levels of the test's own, a data folder that outlives a restart, a manual wall clock, the
// local ad network, and presses made where a button is drawn, as a finger would.

#include "board/LevelController.h"
#include "core/init/TweenInitModule.h"
#include "core/save/SaveController.h"
#include "core/ui/UIController.h"
#include "economy/LivesManager.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameScene.h"
#include "publisher/ManagerAds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace curbside::test {

class PagesWorld {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    PagesWorld() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "curbside-pages-XXXXXX").string();
        if (::mkdtemp(pattern.data())) root = pattern;
        fs::copy(CURBSIDE_TEST_CONTENT_DIR, root / "content", fs::copy_options::recursive);
        fs::remove_all(root / "content" / "levels");
        fs::create_directories(root / "content" / "levels");
        fs::create_directories(root / "data");
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2026, 6, 1, 12, 0, 0).ticks, 0);
    }
    ~PagesWorld() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Levels 0.json, 1.json, ... with every element kind registered.
    void WriteLevels(const std::vector<std::string>& levels) const {
        std::string list;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            Write("levels/" + std::to_string(i) + ".json", levels[i]);
            list += (i ? ", \"" : "\"") + std::to_string(i) + ".json\"";
        }
        std::string kinds = R"({"elementType": "Wall"}, {"elementType": "Spawner"})";
        for (const char* colour : {"Red", "Green", "Pink", "Blue", "Yellow", "Teal", "Purple"})
            kinds += std::string(R"(, {"elementType": "Block_)") + colour + "\"}";
        Write("levels/database.json", "{\"levels\": [" + list + "], \"levelElements\": [" + kinds + "]}");
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(root / "content" / name, std::ios::binary) << text;
    }
    void Remove(const std::string& name) const {
        std::error_code ec;
        std::filesystem::remove_all(root / "content" / name, ec);
    }

    // A new run on the same folders: the runtime, the tween host and the ad network.
    void Start() {
        runtime.reset();
        engine::RuntimeOptions options;
        options.dataFolder = root / "data";
        options.clock = clock;
        runtime = std::make_unique<engine::Runtime>(options);
        engine::ContentFolder::Set(root / "content");
        engine::DataFolder::Set(root / "data");
        engine::Screen::SetSize(540, 960);
        engine::GameObject* services = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(services);
        TweenInitModule::Load().CreateComponent(services);
        ManagerAds::Init(false);
    }
    // The save as a previous session left it (after Start, before Build).
    static void PresetLevel(int level) {
        SaveController::Initialise(false, false);
        auto* save = SaveController::GetSaveObject<LevelSave>("level");
        ASSERT_NE(save, nullptr);
        save->DisplayLevelNumber = level;
        save->RealLevelNumber = level;
    }
    bool Build(GameSceneOptions options = {}) {
        std::string error;
        if (!BuildGameScene(options, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        Step(2);
        return LevelController::IsStageLoaded() && LivesManager::IsStarted();
    }
    // Starts at that level: the menu over it, or on level 0 the game at once.
    bool Launch(int level) {
        Start();
        if (level > 0) PresetLevel(level);
        return Build();
    }
    // The player closes the game (it saves) and opens it again after that many seconds.
    bool Restart(double secondsClosed) {
        SaveController::Save(true);
        SaveController::WaitForPendingWrites();
        runtime.reset();
        clock->Advance(secondsClosed);
        Start();
        return Build();
    }

    // The player quits as the game does it: the behaviours hear of the quit, and only a marked
    // change is written; then the game is opened again after that many seconds.
    bool QuitAndReopen(double secondsClosed) {
        runtime->Quit();
        SaveController::Save(false);
        SaveController::WaitForPendingWrites();
        runtime.reset();
        clock->Advance(secondsClosed);
        Start();
        return Build();
    }
    // The "Lives" record as an earlier run left it (after Start, before Build).
    void PresetLives(int count) const {
        SaveController::Initialise(false, false);
        auto* lives = SaveController::GetSaveObject<LivesSave>(LivesSave::SAVE_NAME);
        ASSERT_NE(lives, nullptr);
        lives->livesCount = count;
        lives->firstTime = false;
        lives->SetDate(engine::DateTime{clock->UtcTicks(), engine::DateTimeKind::Utc});
        lives->Flush();  // as the write at the end of that run did
    }

    void Step(int frames) { runtime->StepFrames(frames, FRAME); }
    void Seconds(double seconds) {
        int frames = static_cast<int>(std::lround(seconds / FRAME));
        clock->Advance(frames * FRAME);
        Step(frames);
    }
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            clock->Advance(FRAME);
            Step(1);
        }
        return predicate();
    }

    // A press at the centre of the button as drawn, then a frame for the release.
    void Press(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        Step(1);  // the rectangles of the frame the button is in
        auto* rect = button->GetComponent<engine::ui::RectTransform>();
        rect->RecomputeNow();  // headless, nothing has drawn the UI since it last moved
        engine::Input::QueueTap(rect->WorldRect().center());
        Step(2);
    }
    static void TapCell(ElementPosition cell) {
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        glm::vec3 screen = camera->WorldToScreenPoint(LevelController::GetPosition(cell) + glm::vec3(0.0f, 0.5f, 0.0f));
        engine::Input::QueueTap(glm::vec2(screen.x, screen.y));
    }
    // Taps the cells in turn, each once the board has settled.
    bool Play(const std::vector<ElementPosition>& cells) {
        for (ElementPosition cell : cells) {
            TapCell(cell);
            Step(1);
            if (!StepUntil([] { return LevelController::IsBoardIdle(); }, 600)) return false;
        }
        return true;
    }

    std::shared_ptr<engine::ManualClock> clock;

private:
    std::filesystem::path root;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace curbside::test
