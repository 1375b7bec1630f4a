/*
 * Shows by its scale whether a passenger can leave, and moves it on a click or on request. A click
 * finds a path on the live map, starts MoveTo and then submits the passenger; the end of the move
 * calls back into LevelController. MoveTo either tweens straight to the goal or hands the path to
 * a routine.
 */
#include "board/GenericCharacterBehavior.h"

#include "board/LevelController.h"
#include "board/MapUtils.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/TweenExtensions.h"
#include "engine/GameObject.h"

namespace curbside {

void GenericCharacterBehavior::Initialise(const LevelElement* kind, ElementPosition cell) {
    BaseCharacterBehavior::Initialise(kind, cell);
    isMovementActive = false;
    isSubmitted = false;
    if (highlightAnimation) transform()->SetLocalScale(disableScale);
}

void GenericCharacterBehavior::Unload() {
    BaseCharacterBehavior::Unload();
    KillActive(scaleTweenCase);
    KillActive(moveTweenCase);
}

void GenericCharacterBehavior::Highlight(bool firstSpawn) {
    BaseCharacterBehavior::Highlight(firstSpawn);
    if (!highlightAnimation) return;
    if (firstSpawn) {
        transform()->SetLocalScale(activeScale);
        return;
    }
    ScaleTo(activeScale, highlightActiveTime, highlightActiveEasing);
}

void GenericCharacterBehavior::Unhighlight() {
    BaseCharacterBehavior::Unhighlight();
    // A submitted passenger keeps its scale, as it is already on its way out.
    if (highlightAnimation && !isSubmitted) ScaleTo(disableScale, highlightDisableTime, highlightDisableEasing);
}

void GenericCharacterBehavior::ScaleTo(const glm::vec3& scale, float time, Ease::Type easing) {
    // Two scale tweens at once would both write the same transform, so the older one is ended
    // first.
    KillActive(scaleTweenCase);
    scaleTweenCase = DOScale(transform(), scale, time)->SetEasing(easing);
}

void GenericCharacterBehavior::OnElementClicked(bool isClickAllowed) {
    if (!isClickAllowed) return;
    AnnounceClick();
    std::vector<glm::vec3> path =
        MapUtils::CalculatePath(elementPosition.x, elementPosition.y, LevelController::LevelMap());
    MoveTo(std::move(path), false, [this] { LevelController::OnElementSubmittedToSlot(this, false); });
    SubmitAndLeave();
}

void GenericCharacterBehavior::MoveTo(std::vector<glm::vec3> path, bool isSlots, SimpleCallback onCompleted) {
    if (IsDirectMoveType()) {
        // back() needs at least one point, so an empty path completes at once, before MoveTo
        // returns.
        if (path.empty()) {
            if (onCompleted) onCompleted();
            return;
        }
        KillActive(moveTweenCase);
        // Only the last point counts here. The duration is fixed, so speed grows with distance: 4
        // units in the default 0.2 seconds is 20 units per second.
        moveTweenCase = DOMove(transform(), path.back(), isSlots ? moveSlotDuration : moveDuration)
                            ->SetEasing(isSlots ? moveSlotEasing : moveEasing);
        if (onCompleted) moveTweenCase->OnComplete(std::move(onCompleted));
        return;
    }
    StopRoutine(movementRoutine);
    movementRoutine = StartRoutine(MovementRoutine(std::move(path), moveSpeed, !isSlots, std::move(onCompleted)));
}

}  // namespace curbside
