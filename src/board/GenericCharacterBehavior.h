#pragma once
// A passenger without animation states: it grows when it can leave, shrinks when it cannot, and
// moves by a tween straight to its goal or along its path step by step.

#include "board/BaseCharacterBehavior.h"
#include "core/tween/Ease.h"

namespace curbside {

class GenericCharacterBehavior : public BaseCharacterBehavior {
public:
    enum class MoveType { Direct = 0, Path = 1 };

    // Authored, with the defaults of a fresh object.
    MoveType moveType = MoveType::Path;
    float moveDuration = 0.2f;
    Ease::Type moveEasing = Ease::Type::Linear;
    float moveSlotDuration = 0.2f;
    Ease::Type moveSlotEasing = Ease::Type::Linear;
    float moveSpeed = 10.0f;
    glm::vec3 disableScale{0.7f};
    glm::vec3 activeScale{1.0f};
    bool highlightAnimation = true;
    float highlightActiveTime = 0.2f;
    Ease::Type highlightActiveEasing = Ease::Type::BackOut;
    float highlightDisableTime = 0.2f;
    Ease::Type highlightDisableEasing = Ease::Type::BackIn;

    bool IsDirectMoveType() const { return moveType == MoveType::Direct; }

    void Initialise(const LevelElement* kind, ElementPosition cell) override;
    void Unload() override;
    void Highlight(bool firstSpawn) override;
    void Unhighlight() override;
    void OnElementClicked(bool isClickAllowed) override;
    void OnElementSubmittedToBus() override {}
    void MoveTo(std::vector<glm::vec3> path, bool isSlots, SimpleCallback onCompleted) override;

private:
    void ScaleTo(const glm::vec3& scale, float time, Ease::Type easing);

    TweenCase::Ptr moveTweenCase;
    TweenCase::Ptr scaleTweenCase;
    engine::RoutineHandle movementRoutine;
};

}  // namespace curbside
