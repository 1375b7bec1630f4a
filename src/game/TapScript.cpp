/*
 * Feeds a scripted list of cells to the board as pointer taps. Update counts idle frames in a row,
 * TapNext takes the next cell once the count passes the limit, and PressCell turns that cell into
 * a screen point and queues the tap as input.
 */
#include "game/TapScript.h"

#include "board/LevelController.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace game {

using curbside::ElementPosition;
using curbside::LevelController;
using curbside::LevelElement;

void TapScript::Update() {
    if (IsFinished()) return;
    idleFrames = LevelController::IsBoardIdle() ? idleFrames + 1 : 0;
    // With a limit of 2, counts 1 and 2 wait and the third idle frame in a row taps; one busy
    // frame restarts the count.
    if (idleFrames <= SETTLE_FRAMES) return;
    idleFrames = 0;
    TapNext();
}

void TapScript::TapNext() {
    // The index moves on whatever PressCell returns, so a skipped cell is not retried.
    PressCell(taps[next++]);
}

bool TapScript::PressCell(ElementPosition cell) {
    const curbside::ElementTypeMap& map = LevelController::LevelMap();
    if (!map.Contains(cell)) {
        engine::Log::Warning("[Tap Script]: the tap at {0} is off the board ({1} x {2}); skipped.", cell.ToString(),
                             map.Width(), map.Height());
        return false;
    }
    if (map[cell] == LevelElement::Type::Empty) {
        engine::Log::Warning("[Tap Script]: the tap at {0} is on an empty cell; skipped.", cell.ToString());
        return false;
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("[Tap Script]: there is no main camera to tap through.");
        return false;
    }
    // Aimed at the middle of a standing passenger, not at its feet.
    glm::vec3 screen = camera->WorldToScreenPoint(LevelController::GetPosition(cell) + glm::vec3(0.0f, 0.5f, 0.0f));
    engine::Log::Info("[Tap Script]: tap at {0}", cell.ToString());
    engine::Input::QueueTap(glm::vec2(screen.x, screen.y));
    return true;
}

}  // namespace game
