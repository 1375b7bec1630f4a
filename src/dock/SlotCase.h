#pragma once
// One passenger in the dock: who it is, whether it is still walking into (or sliding along)
// the row and whether it is popping. The dock makes each case with std::make_shared and its
// slot holds it; a move's end reaches the case only while it lives and the move is its latest,
// so a walk the passenger carries on with after leaving the dock reports nothing.

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseCollection.h"
#include "dock/DockBehavior.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace curbside {

class BaseCharacterBehavior;

using DockMoveType = DockBehavior::MoveType;

class SlotCase : public std::enable_shared_from_this<SlotCase> {
public:
    static constexpr float ROTATE_SPEED = 900.0f;
    static constexpr float ROTATE_MINIMUM_DISTANCE = 0.15f;
    static constexpr float BUS_MODE_YAW = 0.0f;
    static constexpr float DOCK_MODE_YAW = 180.0f;
    // A passenger that has walked into the dock stands a little larger than on the board: the
    // dock lies farther from the camera, and it is where the player reads what is waiting.
    static constexpr float STANDING_SCALE = 1.15f;
    static constexpr float STANDING_SCALE_DURATION = 0.15f;

    explicit SlotCase(BaseCharacterBehavior* behavior) : behavior(behavior) {}
    // A passenger let go of (to a bus seat, or popped) is no longer grown by the dock.
    ~SlotCase();

    BaseCharacterBehavior* Behavior() const { return behavior; }
    bool IsBeingRemoved = false;
    bool IsMoving = false;
    DockMoveType MoveType = DockMoveType::Submit;

    // Walks the passenger into its slot (or puts it there, reporting the end on the next frame).
    void SubmitMove(const glm::vec3& position, bool instant);
    // Slides the passenger along the row to another slot.
    void ShiftMove(const glm::vec3& position);
    // The end of a move: the dock hears of it, and a passenger that walked in turns to face the
    // road (bus mode) or the player (dock-only mode).
    void OnMoveEnded(bool rotate);
    // Stops the moves (and turn) under way; disable also hides the passenger, otherwise (it goes
    // back to the board) it gets its board size back.
    void Clear(bool disable);

    // Stops the growth to the standing size (a popping passenger swells on its own).
    void StopGrowing();

    const std::shared_ptr<TweenCaseCollection>& ElementMoveCases() const { return elementMoveCases; }

private:
    void BeginMove(DockMoveType type);
    void KillMoveTweens();
    SimpleCallback MoveEndCallback(bool rotate);
    void RotateInPlace();
    void GrowInPlace();

    BaseCharacterBehavior* behavior;
    std::shared_ptr<TweenCaseCollection> elementMoveCases;
    TweenCase::Ptr rotateTweenCase;
    TweenCase::Ptr scaleTweenCase;
    // Raised by every move and by Clear: only the latest move's end counts.
    std::uint32_t moveId = 0;
};

}  // namespace curbside
