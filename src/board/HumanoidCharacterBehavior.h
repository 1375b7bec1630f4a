#pragma once
// A passenger with a body that sways while it waits, bobs while it walks and sits on the bus.
// One that can leave is outlined in bold white and hops on the spot; one that cannot has no
// outline and is drawn darker, so that a glance tells the two apart.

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
    static constexpr float DEFAULT_BLOCKED_SHADE = 0.7f;
    static constexpr const char* OUTLINE_WIDTH_PROPERTY = "_OutlineWidth";
    // The renderer multiplies a renderer's colour by this; the material, which a crate swaps,
    // stays untouched.
    static constexpr const char* SHADE_PROPERTY = "_Shade";
    // The animator state of a passenger that can leave: the idle hop.
    static constexpr const char* READY_STATE = "Ready";
    static constexpr float POOF_HEIGHT = 1.0f;

    // Authored.
    engine::Animator* graphicsAnimator = nullptr;
    engine::ParticleSystem* trailParticleSystem = nullptr;
    float movementSpeed = DEFAULT_MOVEMENT_SPEED;
    float outlineActiveWidth = DEFAULT_OUTLINE_ACTIVE_WIDTH;
    float outlineDisableWidth = DEFAULT_OUTLINE_DISABLE_WIDTH;
    float blockedShade = DEFAULT_BLOCKED_SHADE;
    engine::Renderer* headRenderer = nullptr;  // outlined and shaded with the body

    void Initialise(const LevelElement* kind, ElementPosition cell) override;
    void Unload() override;
    void Highlight(bool firstSpawn) override;
    void Unhighlight() override;
    void OnElementClicked(bool isClickAllowed) override;
    void OnElementSubmittedToBus() override;
    void MoveTo(std::vector<glm::vec3> path, bool isSlots, SimpleCallback onCompleted) override;

    static int ParticlePoof();
    static int AnimatorIdleAnimation();
    static int AnimatorReadyAnimation();
    static int AnimatorSittingAnimation();
    static int AnimatorMovementSlotAnimation();
    static int AnimatorMovementBool();
    static int AnimatorSlotsBool();

    // Reads the width last stored in the property block, or 0 if none was set.
    float OutlineWidth() const;

private:
    // The looks of a passenger that can leave (playable) or cannot.
    void SetPlayableLook(bool playable);
    void PlayStateFromRandomTime(int stateHash);
    void SetAnimatorBool(int hash, bool value);

    TweenCase::Ptr rotateTweenCase;
    engine::RoutineHandle movementRoutine;
    engine::MaterialPropertyBlock propertyBlock;
    engine::MaterialPropertyBlock headPropertyBlock;
};

}  // namespace curbside
