/*
 * Moves one passenger into or along the dock row and reports the end of each move to DockBehavior.
 * SubmitMove and ShiftMove both pass through BeginMove, which stops the previous move and raises
 * moveId before the new end callback is made. When that callback fires with a matching id,
 * OnMoveEnded tells the dock first, and then a walk-in also gets its turn and growth.
 */
#include "dock/SlotCase.h"

#include "board/BaseCharacterBehavior.h"
#include "board/TweenCaseRotateTowards.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "engine/GameObject.h"
#include "flow/GameController.h"

#include <limits>
#include <utility>

namespace curbside {

SlotCase::~SlotCase() {
    KillActive(scaleTweenCase);
}

void SlotCase::SubmitMove(const glm::vec3& position, bool instant) {
    if (!behavior) return;
    BeginMove(DockMoveType::Submit);
    // Tweens started between the Begin and End calls are gathered in elementMoveCases, which is
    // how KillMoveTweens can stop them later.
    elementMoveCases = Tween::BeginTweenCaseCollection();
    if (instant) {
        behavior->transform()->SetPosition(position);
        Tween::NextFrame(MoveEndCallback(true));
    } else {
        behavior->MoveTo({position}, false, MoveEndCallback(true));
    }
    Tween::EndTweenCaseCollection();
}

void SlotCase::ShiftMove(const glm::vec3& position) {
    if (!behavior) return;
    BeginMove(DockMoveType::Shift);
    // Collected too, so that leaving the dock stops a slide made of tweens as well as a walk.
    elementMoveCases = Tween::BeginTweenCaseCollection();
    behavior->MoveTo({position}, true, MoveEndCallback(false));
    Tween::EndTweenCaseCollection();
}

void SlotCase::BeginMove(DockMoveType type) {
    IsMoving = true;
    MoveType = type;
    KillMoveTweens();
    // An end callback remembers the id current when it was made. If move 4 is replaced by move 5,
    // a late end of move 4 finds 4 != 5 and is dropped.
    ++moveId;
}

void SlotCase::KillMoveTweens() {
    if (elementMoveCases) elementMoveCases->Kill();
    elementMoveCases.reset();
}

SimpleCallback SlotCase::MoveEndCallback(bool rotate) {
    return [weak = weak_from_this(), id = moveId, rotate] {
        // Held for the call: the dock may let go of the case while it hears of the end.
        std::shared_ptr<SlotCase> self = weak.lock();
        if (self && self->moveId == id) self->OnMoveEnded(rotate);
    };
}

void SlotCase::OnMoveEnded(bool rotate) {
    // The dock may let go of this case while it hears of the end.
    std::shared_ptr<SlotCase> keepAlive = weak_from_this().lock();
    IsMoving = false;
    DockBehavior::OnMovementEnded(this, MoveType);
    if (rotate && behavior) {
        RotateInPlace();
        GrowInPlace();
    }
}

void SlotCase::StopGrowing() {
    KillActive(scaleTweenCase);
    scaleTweenCase = nullptr;
}

void SlotCase::GrowInPlace() {
    KillActive(scaleTweenCase);
    scaleTweenCase = DOScale(behavior->transform(), glm::vec3(STANDING_SCALE), STANDING_SCALE_DURATION);
}

void SlotCase::RotateInPlace() {
    float yaw = GameController::Data().activateVehicles ? BUS_MODE_YAW : DOCK_MODE_YAW;
    glm::quat facing = engine::Transform::EulerToQuaternion(glm::vec3(0.0f, yaw, 0.0f));
    KillActive(rotateTweenCase);
    auto turn = MakeTween<TweenCaseRotateTowards>(behavior->transform(), facing, ROTATE_SPEED, ROTATE_MINIMUM_DISTANCE);
    // The turn is governed by its speed and minimum distance, so the duration is set out of reach
    // and does not cut it short.
    turn->SetDuration(std::numeric_limits<float>::max());
    rotateTweenCase = turn->StartTween();
}

void SlotCase::Clear(bool disable) {
    KillMoveTweens();
    KillActive(rotateTweenCase);
    rotateTweenCase = nullptr;
    KillActive(scaleTweenCase);
    scaleTweenCase = nullptr;
    // Raised even without a passenger, so an end still pending cannot reach the dock after the
    // case was cleared.
    ++moveId;
    if (!behavior) return;
    if (disable)
        behavior->gameObject()->SetActive(false);
    else
        behavior->transform()->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace curbside
