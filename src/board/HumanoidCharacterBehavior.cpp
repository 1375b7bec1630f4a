/*
 * Drives a passenger's animator, outline, shade and walks in answer to the calls the board makes
 * on it. A tap enters at OnElementClicked, which finds the way out, turns the body towards the
 * first step and then calls MoveTo; the end of that walk hands the passenger to LevelController
 * for a dock slot. Outline and shade live in two property blocks, one for the body and one for the
 * head, which SetPlayableLook writes together. The animator, the trail and both renderers may be
 * null, and their part is then skipped.
 */
#include "board/HumanoidCharacterBehavior.h"

#include "board/LevelController.h"
#include "board/MapUtils.h"
#include "board/TweenCaseRotateTowards.h"
#include "core/particles/ParticlesController.h"
#include "core/tween/TweenExtensions.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

#include <limits>

namespace curbside {

// The name is hashed once, at the first call, and the result is kept; the animator hashes below
// work the same way.
int HumanoidCharacterBehavior::ParticlePoof() {
    static const int hash = ParticlesController::GetHash("Poof");
    return hash;
}
int HumanoidCharacterBehavior::AnimatorIdleAnimation() {
    static const int hash = engine::Animator::StringToHash("Idle");
    return hash;
}
int HumanoidCharacterBehavior::AnimatorReadyAnimation() {
    static const int hash = engine::Animator::StringToHash(READY_STATE);
    return hash;
}
int HumanoidCharacterBehavior::AnimatorSittingAnimation() {
    static const int hash = engine::Animator::StringToHash("Sitting");
    return hash;
}
int HumanoidCharacterBehavior::AnimatorMovementSlotAnimation() {
    static const int hash = engine::Animator::StringToHash("MovementSlot");
    return hash;
}
int HumanoidCharacterBehavior::AnimatorMovementBool() {
    static const int hash = engine::Animator::StringToHash("IsMoving");
    return hash;
}
int HumanoidCharacterBehavior::AnimatorSlotsBool() {
    static const int hash = engine::Animator::StringToHash("Slots");
    return hash;
}

// Fresh property blocks drop whatever an earlier use of the object wrote, and the blocked look is
// the starting point. A passenger that can leave gets its outline afterwards, through Highlight.
void HumanoidCharacterBehavior::Initialise(const LevelElement* kind, ElementPosition cell) {
    BaseCharacterBehavior::Initialise(kind, cell);
    isMovementActive = false;
    isSubmitted = false;
    if (trailParticleSystem) trailParticleSystem->Stop();
    SetAnimatorBool(AnimatorMovementBool(), false);
    propertyBlock = engine::MaterialPropertyBlock();
    headPropertyBlock = engine::MaterialPropertyBlock();
    SetPlayableLook(false);
}

// Ends a turn still in progress, whose completion would otherwise start a walk for a passenger
// already taken off the board.
void HumanoidCharacterBehavior::Unload() {
    BaseCharacterBehavior::Unload();
    KillActive(rotateTweenCase);
}

void HumanoidCharacterBehavior::Highlight(bool firstSpawn) {
    BaseCharacterBehavior::Highlight(firstSpawn);
    PlayStateFromRandomTime(AnimatorReadyAnimation());
    SetPlayableLook(true);
}

void HumanoidCharacterBehavior::Unhighlight() {
    BaseCharacterBehavior::Unhighlight();
    // One that has left keeps the look it left with, in the dock and on the bus.
    if (isSubmitted) return;
    PlayStateFromRandomTime(AnimatorIdleAnimation());
    SetPlayableLook(false);
}

void HumanoidCharacterBehavior::OnElementClicked(bool isClickAllowed) {
    if (!isClickAllowed) return;
    AnnounceClick();
    std::vector<glm::vec3> path =
        MapUtils::CalculatePath(elementPosition.x, elementPosition.y, LevelController::LevelMap());
    if (trailParticleSystem) trailParticleSystem->Play();
    SimpleCallback reachedExit = [this] { LevelController::OnElementSubmittedToSlot(this, false); };
    glm::vec3 first = path.empty() ? transform()->position() : path.front();
    glm::vec3 p = transform()->position();
    glm::vec3 d(first.x - p.x, first.y - p.y, 0.0f);
    // With an empty path, or a first step at the passenger's own spot, d is zero and gives no
    // direction to face, so the walk starts without a turn.
    if (glm::dot(d, d) < MIN_DIRECTION_SQR) {
        MoveTo(std::move(path), false, std::move(reachedExit));
    } else {
        glm::quat facing = LookRotation(d, glm::vec3(0, 0, -1));
        auto turn = MakeTween<TweenCaseRotateTowards>(transform(), facing, TURN_SPEED, TURN_MINIMUM_DISTANCE);
        // The largest float as duration keeps the clock from ending the turn early; it is left to
        // finish by its angle.
        turn->SetDuration(std::numeric_limits<float>::max());
        turn->OnComplete([this, path = std::move(path), reachedExit = std::move(reachedExit)]() mutable {
            MoveTo(std::move(path), false, std::move(reachedExit));
        });
        rotateTweenCase = turn->StartTween();
    }
    SubmitAndLeave();
}

void HumanoidCharacterBehavior::OnElementSubmittedToBus() {
    if (auto poof = ParticlesController::PlayParticle(ParticlePoof()))
        poof->SetPosition(transform()->position() + glm::vec3(0, POOF_HEIGHT, 0));
    PlayStateFromRandomTime(AnimatorSittingAnimation());
}

void HumanoidCharacterBehavior::MoveTo(std::vector<glm::vec3> path, bool isSlots, SimpleCallback onCompleted) {
    SetAnimatorBool(AnimatorSlotsBool(), isSlots);
    SetAnimatorBool(AnimatorMovementBool(), true);
    if (isSlots) PlayStateFromRandomTime(AnimatorMovementSlotAnimation());
    // A walk still running is stopped first, so that two routines never move the same passenger.
    StopRoutine(movementRoutine);
    movementRoutine = StartRoutine(
        MovementRoutine(std::move(path), movementSpeed, !isSlots, [this, onCompleted = std::move(onCompleted)] {
            // The flag goes down before the callback, which may start the next walk and raise it
            // again. In the other order that new walk would lose its animation.
            SetAnimatorBool(AnimatorMovementBool(), false);
            if (trailParticleSystem) trailParticleSystem->Stop();
            if (onCompleted) onCompleted();
        }));
}

float HumanoidCharacterBehavior::OutlineWidth() const {
    return propertyBlock.GetFloat(OUTLINE_WIDTH_PROPERTY, 0.0f);
}

// With this class's defaults a playable passenger gets width 3.5 and shade 1.0, a blocked one
// width 1.5 and shade 0.7.
void HumanoidCharacterBehavior::SetPlayableLook(bool playable) {
    const float width = playable ? outlineActiveWidth : outlineDisableWidth;
    const float shade = playable ? 1.0f : blockedShade;
    propertyBlock.SetFloat(OUTLINE_WIDTH_PROPERTY, width);
    propertyBlock.SetFloat(SHADE_PROPERTY, shade);
    if (characterRenderer) characterRenderer->SetPropertyBlock(propertyBlock);
    headPropertyBlock.SetFloat(OUTLINE_WIDTH_PROPERTY, width);
    headPropertyBlock.SetFloat(SHADE_PROPERTY, shade);
    if (headRenderer) headRenderer->SetPropertyBlock(headPropertyBlock);
}

// A random start between 0 and 1 keeps passengers that enter the same state together from moving
// in step.
void HumanoidCharacterBehavior::PlayStateFromRandomTime(int stateHash) {
    if (graphicsAnimator)
        graphicsAnimator->Play(stateHash, engine::Animator::DEFAULT_LAYER, engine::Random::Range(0.0f, 1.0f));
}

void HumanoidCharacterBehavior::SetAnimatorBool(int hash, bool value) {
    if (graphicsAnimator) graphicsAnimator->SetBool(hash, value);
}

}  // namespace curbside
