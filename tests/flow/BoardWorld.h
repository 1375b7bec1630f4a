#pragma once
// A headless game on a board of the test's own: the game scene built from test content (every
// element kind with the shipped templates), the tween host running, and taps pressed at a
// cell's projected screen point, as a player's finger would.

#include "FlowTestWorld.h"
#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "board/LevelElementBehavior.h"
#include "core/init/TweenInitModule.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "flow/GameScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace curbside::test {

class BoardWorld {
public:
    static constexpr double FRAME = 0.02;  // a fixed step, so that a walk advances 0.2 a frame

    BoardWorld() {
        for (const char* name : {"elements.json", "tween.json", "skins.json"}) world.WriteContent(name, Shipped(name));
    }

    // A shipped content file's text.
    static std::string Shipped(const std::string& name) {
        std::ifstream shipped(std::string(CURBSIDE_TEST_CONTENT_DIR) + "/" + name);
        std::stringstream text;
        text << shipped.rdbuf();
        return text.str();
    }

    // Writes these levels (0.json, 1.json, ...) and a database listing them with every element
    // kind, starts the tween host and builds the game scene; false (a test failure) when it
    // cannot be built.
    static bool BuildGame(FlowTestWorld& world, const std::vector<std::string>& levels) {
        std::string list;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            world.WriteContent("levels/" + std::to_string(i) + ".json", levels[i]);
            list += (i ? ", \"" : "\"") + std::to_string(i) + ".json\"";
        }
        std::string kinds = R"({"elementType": "Wall"}, {"elementType": "Spawner"})";
        for (const char* colour : {"Red", "Green", "Pink", "Blue", "Yellow", "Teal", "Purple"})
            kinds += std::string(R"(, {"elementType": "Block_)") + colour + "\"}";
        world.WriteContent("levels/database.json", "{\"levels\": [" + list + "], \"levelElements\": [" + kinds + "]}");
        engine::GameObject* initialiser = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(initialiser);
        TweenInitModule::Load().CreateComponent(initialiser);
        std::string error;
        if (!BuildGameScene({}, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        return true;
    }

    // Dock-only mode (no buses; three of a kind pop) instead of the shipped bus mode.
    void UseDockOnlyMode() {
        world.WriteContent("game.json", R"({"activateVehicles": false})");
        modeWritten = true;
    }

    // Builds the game on these levels (the first one loads and starts, as on a first launch).
    bool Launch(const std::vector<std::string>& levels) {
        if (!modeWritten) world.WriteContent("game.json", R"({"activateVehicles": true})");
        if (!BuildGame(world, levels)) return false;
        Step(1);
        return LevelController::IsStageLoaded();
    }

    void Step(int frames) { world.Runtime().StepFrames(frames, FRAME); }
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames) {
        return world.Runtime().StepUntil(predicate, maxFrames, FRAME);
    }

    // Presses the pointer over the cell (or over a world point), as a finger would.
    static void TapCell(ElementPosition cell) { TapWorld(LevelController::GetPosition(cell)); }
    static void TapWorld(const glm::vec3& point) {
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        glm::vec3 screen = camera->WorldToScreenPoint(point + glm::vec3(0.0f, 0.5f, 0.0f));
        engine::Input::QueueTap(glm::vec2(screen.x, screen.y));
    }

    template <typename T = LevelElementBehavior>
    static T* At(ElementPosition cell) {
        return dynamic_cast<T*>(LevelController::GetLevelElement(cell));
    }
    static LevelElement::Type Cell(int x, int y) { return LevelController::GetElementType({x, y}); }

    // Steps until everything has settled after the last tap, then a few frames more.
    bool Settle(int maxFrames = 600) {
        return StepUntil([] { return LevelController::IsBoardIdle(); }, maxFrames);
    }
    // Taps the cell and waits for the board to settle.
    bool Play(ElementPosition cell) {
        TapCell(cell);
        Step(1);
        return Settle();
    }

private:
    FlowTestWorld world;
    bool modeWritten = false;
};

}  // namespace curbside::test
