#pragma once
// A player with a quick hand on the headless game: taps on consecutive frames (or at any pace
// the test picks), each landing where the passenger shows on screen, and a judge of how a level
// ends: won, lost, or stuck (still playing with nothing to tap and nothing moving, or never
// ending at all).

#include "../flow/BoardWorld.h"
#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "dock/BusBehavior.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SlotBehavior.h"
#include "dock/SlotCase.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "flow/GameController.h"

#include <fmt/format.h>

#include <random>
#include <string>
#include <vector>

namespace curbside::test {

enum class Ending { Won, Lost, Stuck };

inline const char* EndingName(Ending ending) {
    switch (ending) {
        case Ending::Won:
            return "won";
        case Ending::Lost:
            return "lost";
        case Ending::Stuck:
            break;
    }
    return "stuck";
}

class FastTapWorld {
public:
    // Still playing, idle and with nothing to tap for this long: far more than the dock's
    // loss check period, a spawner's release or a bus pulling in.
    static constexpr int STUCK_FRAMES = 150;
    // A level that has not ended in this much game time never will.
    static constexpr int MAX_FRAMES = 30000;

    BoardWorld board;

    // The passengers shown as able to leave (a tap on one may still be refused while the dock
    // has no slot to spare).
    static std::vector<BaseCharacterBehavior*> Highlighted() {
        std::vector<BaseCharacterBehavior*> found;
        for (LevelElementBehavior* element : LevelController::HighlightedElements()) {
            auto* passenger = dynamic_cast<BaseCharacterBehavior*>(element);
            if (passenger && !passenger->IsSubmitted() && !passenger->IsMovementActive()) found.push_back(passenger);
        }
        return found;
    }
    // The passengers a tap would send off now.
    static std::vector<BaseCharacterBehavior*> Tappable() {
        if (!LevelController::SubmitIsAllowed()) return {};
        return Highlighted();
    }

    // Queues a tap on the passenger where the camera shows it (the passenger at its back may
    // hide its middle, not its head); false when no point of it shows.
    static bool TapOnScreen(const LevelElementBehavior* target) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera || !target) return false;
        for (float height : {0.5f, 0.9f, 1.2f, 1.5f, 0.2f}) {
            glm::vec3 screen = camera->WorldToScreenPoint(target->transform()->position() + glm::vec3(0, height, 0));
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y}), hit) &&
                hit.collider->gameObject() == target->gameObject()) {
                engine::Input::QueueTap(glm::vec2(screen.x, screen.y));
                return true;
            }
        }
        return false;
    }

    // Nothing to tap and nothing moving while the level goes on.
    static bool LooksStuck() {
        return GameController::Result() == GameController::LevelResult::Playing && LevelController::IsBoardIdle() &&
               Tappable().empty();
    }

    struct Run {
        Ending ending = Ending::Stuck;
        int taps = 0;
        int frames = 0;
        std::string why;  // for a stuck run: what the board and the dock held
    };

    // Steps frame by frame, each frame calling tap (which may queue taps) first, until the level
    // ends or is judged stuck.
    template <typename TapFn>
    Run PlayUntilEnded(TapFn&& tap) {
        Run run;
        int idle = 0;
        for (run.frames = 0; run.frames < MAX_FRAMES; ++run.frames) {
            if (GameController::Result() == GameController::LevelResult::Won) return Finish(run, Ending::Won);
            if (GameController::Result() == GameController::LevelResult::Lost) return Finish(run, Ending::Lost);
            idle = LooksStuck() ? idle + 1 : 0;
            if (idle > STUCK_FRAMES) return Finish(run, Ending::Stuck);
            if (tap()) ++run.taps;
            board.Step(1);
        }
        return Finish(run, Ending::Stuck);
    }

    // A quick, careless player: on each frame, with the given chance, a tap on one of the
    // passengers shown as able to leave, picked at random, whether the dock has room or not.
    Run PlayRandomly(std::mt19937& random, double tapChance) {
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        return PlayUntilEnded([&] {
            if (chance(random) >= tapChance) return false;
            std::vector<BaseCharacterBehavior*> tappable = Highlighted();
            if (tappable.empty()) return false;
            std::uniform_int_distribution<std::size_t> pick(0, tappable.size() - 1);
            return TapOnScreen(tappable[pick(random)]);
        });
    }

    static std::string Describe() {
        std::string text = "board:";
        const ElementTypeMap& map = LevelController::LevelMap();
        for (int y = 0; y < map.Height(); ++y) {
            text += " ";
            for (int x = 0; x < map.Width(); ++x) text += fmt::format("{0}", static_cast<int>(map.Get(x, y)) % 10);
        }
        text += fmt::format(", on their way {0}, playable left:", LevelController::PassengersOnTheirWay());
        for (LevelElementBehavior* element : LevelController::LevelElements())
            if (element->IsPlayableElement())
                text += fmt::format(" {0}{1}", LevelElement::TypeName(element->ElementType()),
                                    element->IsSubmitted() ? "(submitted)" : "");
        text += ", dock:";
        for (const SlotBehavior* slot : DockBehavior::Slots()) {
            const SlotCase* held = slot->GetSlotCase();
            text += fmt::format(" {0}", held ? LevelElement::TypeName(held->Behavior()->ElementType()) : "-");
        }
        if (const BusBehavior* bus = EnvironmentBehavior::CollectingBus())
            text += fmt::format(", collecting bus {0} with {1}", LevelElement::TypeName(bus->Type()),
                                bus->PassengersCount());
        return text;
    }

private:
    static Run Finish(Run run, Ending ending) {
        run.ending = ending;
        if (ending == Ending::Stuck) run.why = Describe();
        return run;
    }
};

}  // namespace curbside::test
