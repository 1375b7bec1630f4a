#pragma once
// Undo: the passenger that most recently entered the dock walks back the way it came, from the
// exit to its own cell, and stands there again, playable, facing the neutral way.

#include "board/BaseCharacterBehavior.h"
#include "board/ElementPosition.h"
#include "core/tween/TweenCase.h"
#include "engine/Weak.h"
#include "powerups/PUBehavior.h"

namespace curbside {

class PUUndoSettings;

class PUUndoBehavior final : public PUBehavior {
public:
    static constexpr float ROTATE_SPEED = 900.0f;
    static constexpr float ROTATE_MINIMUM_DISTANCE = 0.15f;

    void Initialise() override;
    bool Activate() override;
    void ResetBehavior() override;
    // The passenger has reached its cell.
    void OnMoveEnded();

    BaseCharacterBehavior* ActiveElement() const { return activeElement.Get(); }

    PUUndoSettings* customSettings = nullptr;

private:
    engine::Weak<BaseCharacterBehavior> activeElement;
    ElementPosition targetCell{-1, -1};
    TweenCase::Ptr rotateTweenCase;
    int walkId = 0;  // a walk cut short by a reset does not finish
};

}  // namespace curbside
