#include "powerups/PUUndoBehavior.h"

#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "board/MapUtils.h"
#include "board/TweenCaseRotateTowards.h"
#include "core/tween/TweenExtensions.h"
#include "dock/DockBehavior.h"
#include "engine/GameObject.h"
#include "powerups/PUUndoSettings.h"

#include <algorithm>
#include <limits>

namespace curbside {

void PUUndoBehavior::Initialise() {
    customSettings = dynamic_cast<PUUndoSettings*>(settings);
}

bool PUUndoBehavior::Activate() {
    if (!LevelController::IsStageLoaded()) return false;
    BaseCharacterBehavior* passenger = DockBehavior::LastPickedObject();
    if (!passenger) return false;
    const ElementPosition cell = passenger->GetElementPosition();
    // A passenger made outside the board (a hint from a spawner) has no cell to go back to.
    const ElementTypeMap& map = LevelController::LevelMap();
    if (!map.Contains(cell) || LevelController::GetElementType(cell) != LevelElement::Type::Empty) return false;
    std::vector<glm::vec3> path = MapUtils::CalculatePath(cell.x, cell.y, map);
    // The way out has been closed since: there is no way back either.
    if (path.empty()) return false;
    DockBehavior::RemoveLastPicked();
    SetBusy(true);
    activeElement = passenger;
    targetCell = cell;
    // The cell is the walker's from now on, so that nothing is released or walks into it.
    LevelController::SetElementType(cell, passenger->ElementType());
    LevelController::OnMapChanged(false);
    std::reverse(path.begin(), path.end());
    path.push_back(LevelController::GetPosition(cell));
    const int id = ++walkId;
    engine::Weak<PUUndoBehavior> self(this);
    passenger->MoveTo(std::move(path), false, [self, id] {
        PUUndoBehavior* undo = self.Get();
        if (undo && undo->walkId == id) undo->OnMoveEnded();
    });
    return true;
}

void PUUndoBehavior::OnMoveEnded() {
    SetBusy(false);
    BaseCharacterBehavior* passenger = activeElement.Get();
    activeElement = nullptr;
    if (!passenger) return;
    passenger->ResetSubmitState();
    passenger->SetPosition(targetCell);
    LevelController::PlaceElementOnMap(passenger, targetCell);
    KillActive(rotateTweenCase);
    auto turn = MakeTween<TweenCaseRotateTowards>(passenger->transform(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                  ROTATE_SPEED, ROTATE_MINIMUM_DISTANCE);
    turn->SetDuration(std::numeric_limits<float>::max());
    rotateTweenCase = turn->StartTween();
}

void PUUndoBehavior::ResetBehavior() {
    ++walkId;
    SetBusy(false);
    // A walker cut short belongs to neither the board nor the dock any more: back to its pool.
    if (BaseCharacterBehavior* passenger = activeElement.Get()) passenger->gameObject()->SetActive(false);
    activeElement = nullptr;
    KillActive(rotateTweenCase);
}

}  // namespace curbside
