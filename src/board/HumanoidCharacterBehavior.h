/*
 * Declares a passenger whose look follows its state through an animator, an outline and a trail.
 * MoveTo serves both the walk that follows a click and moves among the slots, told apart by
 * isSlots. OnElementClicked leads into it, by way of a turn where one is needed.
 */
#pragma once
// A passenger with a body that sways while it waits, bobs while it walks and sits on the bus,
// outlined in white when it can leave.

#include "board/BaseCharacterBehavior.h"
#include "engine/Animator.h"
#include "engine/MaterialPropertyBlock.h"
#include "engine/particles/ParticleSystem.h"

namespace curbside {

// A forward declaration is enough here; the source file includes the full type to create the turn.
class TweenCaseRotateTowards;

class HumanoidCharacterBehavior : public BaseCharacterBehavior {
public:
    static constexpr float DEFAULT_MOVEMENT_SPEED = 10.0f;
    static constexpr float DEFAULT_OUTLINE_ACTIVE_WIDTH = 3.5f;
    static constexpr float DEFAULT_OUTLINE_DISABLE_WIDTH = 1.5f;
    static constexpr float TURN_SPEED = 1200.0f;
    static constexpr float TURN_MINIMUM_DISTANCE = 0.1f;
    static constexpr const char* OUTLINE_WIDTH_PROPERTY = "_OutlineWidth";
    static constexpr float POOF_HEIGHT = 1.0f;

    // Authored.
    engine::Animator* graphicsAnimator = nullptr;
    // May be null, in which case the passenger moves without a trail.
    engine::ParticleSystem* trailParticleSystem = nullptr;
    float movementSpeed = DEFAULT_MOVEMENT_SPEED;
    float outlineActiveWidth = DEFAULT_OUTLINE_ACTIVE_WIDTH;
    float outlineDisableWidth = DEFAULT_OUTLINE_DISABLE_WIDTH;

    void Initialise(const LevelElement* kind, ElementPosition cell) override;
    void Unload() override;
    void Highlight(bool firstSpawn) override;
    void Unhighlight() override;
    void OnElementClicked(bool isClickAllowed) override;
    void OnElementSubmittedToBus() override;
    void MoveTo(std::vector<glm::vec3> path, bool isSlots, SimpleCallback onCompleted) override;

    static int ParticlePoof();
    static int AnimatorIdleAnimation();
    static int AnimatorSittingAnimation();
    static int AnimatorMovementSlotAnimation();
    static int AnimatorMovementBool();
    static int AnimatorSlotsBool();

    // Reads the width last stored in the property block, or 0 if none was set.
    float OutlineWidth() const;

private:
    void SetOutlineWidth(float width);
    void PlayStateFromRandomTime(int stateHash);
    void SetAnimatorBool(int hash, bool value);

    TweenCase::Ptr rotateTweenCase;
    // One walk at a time: MoveTo stops this routine before it starts the next.
    engine::RoutineHandle movementRoutine;
    engine::MaterialPropertyBlock propertyBlock;
};

}  // namespace curbside
