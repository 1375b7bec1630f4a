/*
 * Gives a board passenger its shared tap handling, refused-tap shake, material swapping and
 * walking, leaving the rest to subclasses. A tap is either announced to LevelController or
 * answered with a blocked sound and a shake, and the subclass hook then hears which it was.
 * MovementRoutine is a coroutine that advances one step per frame, and isMovementActive ties the
 * two together: it refuses taps during a walk, and clearing it cancels the walk.
 */
#include "board/BaseCharacterBehavior.h"

#include "board/LevelController.h"
#include "board/TweenCaseSideShake.h"
#include "core/audio/AudioController.h"
#include "core/audio/Vibration.h"
#include "core/tween/TweenExtensions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace curbside {

void BaseCharacterBehavior::Awake() {
    if (characterRenderer && !defaultMaterial) defaultMaterial = characterRenderer->sharedMaterial();
}

// Only an empty default is filled, so initialising again while a custom material is worn does not
// make that one the default.
void BaseCharacterBehavior::Initialise(const LevelElement* kind, ElementPosition cell) {
    // A template may name its body after the behaviour woke.
    if (characterRenderer && !defaultMaterial) defaultMaterial = characterRenderer->sharedMaterial();
    LevelElementBehavior::Initialise(kind, cell);
}

void BaseCharacterBehavior::OnObjectClicked() {
    bool allowed = LevelController::SubmitIsAllowed() && isHighlighted && !isMovementActive;
    if (allowed) {
        AnnounceClick();
    } else {
        PlayBoardSound(AudioController::sounds().clickBlockedSound);
        Shake();
    }
    // Runs for refused taps too, and after AnnounceClick, so the controller has heard of an
    // allowed tap before the subclass reacts.
    OnElementClicked(allowed);
    Vibration::Vibrate(Vibration::VibrationIntensity::Medium);
}

void BaseCharacterBehavior::AnnounceClick() {
    LevelController::OnElementClicked(this, elementPosition);
    PlayBoardSound(AudioController::sounds().clickSound);
}

void BaseCharacterBehavior::SubmitAndLeave() {
    LevelController::SubmitElement(this, elementPosition);
}

void BaseCharacterBehavior::Shake() {
    engine::Transform* target = shakeTransform ? shakeTransform : transform();
    // Killed halfway, a shake leaves its offset behind: the next one starts from the rest.
    StopShake();
    shakeRest = target->localPosition();
    auto shake = MakeTween<TweenCaseSideShake>(target, shakeRest, SHAKE_MAGNITUDE, SHAKE_SWINGS);
    shake->SetDuration(SHAKE_DURATION);
    shakeTweenCase = shake->StartTween();
}

void BaseCharacterBehavior::StopShake() {
    // With no shake running the position must stay untouched, since shakeRest may be stale or
    // still zero.
    if (!KillActive(shakeTweenCase)) return;
    engine::Transform* target = shakeTransform ? shakeTransform : transform();
    target->SetLocalPosition(shakeRest);
}

void BaseCharacterBehavior::Unload() {
    StopShake();
}

void BaseCharacterBehavior::SetCustomMaterial(engine::MaterialPtr material) {
    if (characterRenderer) characterRenderer->SetSharedMaterial(std::move(material));
}

void BaseCharacterBehavior::ResetMaterial() {
    if (characterRenderer && characterRenderer->sharedMaterial() != defaultMaterial)
        characterRenderer->SetSharedMaterial(defaultMaterial);
}

glm::quat BaseCharacterBehavior::LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    // The direction must have a length, as normalising zero gives NaN, and must not be parallel to
    // up.
    return glm::quatLookAtLH(glm::normalize(direction), up);
}

void BaseCharacterBehavior::PlayBoardSound(const engine::AudioClipPtr& clip) {
    if (AudioController::IsAudioModuleEnabled()) AudioController::PlaySound(clip, 1, 1, 0);
}

engine::Routine BaseCharacterBehavior::MovementRoutine(std::vector<glm::vec3> path, float moveSpeed, bool useRotate,
                                                       SimpleCallback onCompleted) {
    std::size_t index = 0;
    isMovementActive = true;
    while (index < path.size()) {
        // Cleared from outside (a new walk, an unload): this walk ends without its callback.
        if (!isMovementActive) co_return;
        engine::Transform* t = transform();
        glm::vec3 target = path[index];
        glm::vec3 p = t->position();
        if (useRotate) {
            // Height is dropped so that the body stays upright on a sloping path.
            glm::vec3 v(target.x - p.x, 0.0f, target.z - p.z);
            if (glm::dot(v, v) >= MIN_DIRECTION_SQR) t->SetRotation(LookRotation(v, glm::vec3(0, 1, 0)));
        }
        glm::vec3 toTarget = target - p;
        float distance = glm::length(toTarget);
        float step = moveSpeed * engine::Time::deltaTime();
        // Clamps the step so it cannot overshoot: at speed 10 and a 0.02 s frame the step is 0.2,
        // so from 0.15 away it lands exactly on the target. As 0.15 is not below 0.05, index
        // advances only next frame, when the distance is 0.
        t->SetPosition(distance <= step || distance == 0.0f ? target : p + toTarget / distance * step);
        // Judged on where the frame started: a target is left one frame after it was reached.
        if (distance < POINT_REACHED_DISTANCE) ++index;
        // No wait follows the last point, so the callback runs in the frame that counts it as
        // reached; an empty path gets there without waiting at all.
        if (index < path.size()) co_await engine::WaitForNextFrame{};
    }
    // Cleared before the callback, so that a walk started from there keeps its own flag.
    isMovementActive = false;
    if (onCompleted) onCompleted();
}

}  // namespace curbside
