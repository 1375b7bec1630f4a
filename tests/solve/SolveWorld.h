#pragma once
// The headless game as the judge of the solver: the shipped element, tween and skin content
// (with every passenger colour registered, and the dock's slot count chosen by the test), one
// level launched, taps pressed at a cell's screen point and the game stepped until it settles.

#include "../flow/BoardWorld.h"
#include "SolverModel.h"
#include "board/LevelController.h"
#include "dock/DockBehavior.h"
#include "dock/SlotBehavior.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "flow/GameController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace curbside::test {

class SolveWorld {
public:
    static constexpr int FRAMES_AFTER_SETTLING = 35;  // more than two of the dock's late checks

    SolveWorld(solve::PlayMode mode, int slotCount) {
        for (const char* name : {"elements.json", "tween.json"}) world.WriteContent(name, BoardWorld::Shipped(name));
        nlohmann::json skins = nlohmann::json::parse(BoardWorld::Shipped("skins.json"));
        skins["world"]["slotCount"] = slotCount;
        world.WriteContent("skins.json", skins.dump());
        world.WriteContent("game.json", mode == solve::PlayMode::Bus ? R"({"activateVehicles": true})"
                                                                     : R"({"activateVehicles": false})");
    }

    bool Launch(const std::string& level) {
        if (!BoardWorld::BuildGame(world, {level})) return false;
        Step(1);
        return LevelController::IsStageLoaded() && Settle();
    }

    void Step(int frames) { world.Runtime().StepFrames(frames, BoardWorld::FRAME); }
    bool Settle() {
        return world.Runtime().StepUntil([] { return LevelController::IsBoardIdle(); }, 900, BoardWorld::FRAME);
    }
    // Presses where the cell's passenger shows: the camera looks over the board from behind, so
    // the middle of a passenger can hide behind the one at its back; its head still shows.
    static void TapPassenger(ElementPosition cell) {
        engine::Camera* camera = engine::Camera::main();
        const LevelElementBehavior* target = LevelController::GetLevelElement(cell);
        if (camera && target)
            for (float height : {0.5f, 0.9f, 1.2f, 1.5f, 0.2f}) {
                glm::vec3 screen =
                    camera->WorldToScreenPoint(LevelController::GetPosition(cell) + glm::vec3(0, height, 0));
                engine::RaycastHit hit;
                if (engine::Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y}), hit) &&
                    hit.collider->gameObject() == target->gameObject()) {
                    engine::Input::QueueTap(glm::vec2(screen.x, screen.y));
                    return;
                }
            }
        ADD_FAILURE() << "no screen point shows the passenger at " << cell.ToString();
        BoardWorld::TapCell(cell);
    }

    // Taps, waits for everything to settle and a little more, so that a late loss shows.
    void Play(ElementPosition cell) {
        TapPassenger(cell);
        Step(1);
        Settle();
        Step(FRAMES_AFTER_SETTLING);
    }

    static GameController::LevelResult Result() { return GameController::Result(); }
    static int OccupiedSlots() {
        return static_cast<int>(std::count_if(DockBehavior::Slots().begin(), DockBehavior::Slots().end(),
                                              [](const SlotBehavior* slot) { return slot->IsOccupied(); }));
    }
    // The passengers the game highlights as playable, by cell.
    static std::vector<ElementPosition> Playable() {
        std::vector<ElementPosition> cells;
        if (!LevelController::SubmitIsAllowed()) return cells;
        for (const LevelElementBehavior* element : LevelController::HighlightedElements())
            cells.push_back(element->GetElementPosition());
        std::sort(cells.begin(), cells.end(),
                  [](ElementPosition a, ElementPosition b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return cells;
    }

private:
    FlowTestWorld world;
};

}  // namespace curbside::test
