#pragma once
// A passenger: answers taps, walks out along its path, waits in the dock and sits on a bus.
// The concrete kinds decide how it looks while it does so.

#include "board/IClickableObject.h"
#include "board/LevelElementBehavior.h"
#include "core/tween/Callbacks.h"
#include "core/tween/TweenCase.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace curbside {

class BaseCharacterBehavior : public LevelElementBehavior, public IClickableObject {
public:
    // A refused tap swings the passenger side to side three times, fading out over a third of
    // a second, almost a fifth of a cell at its widest: some 5 px on the smallest board of a
    // phone-sized picture, 12 px on the first one.
    static constexpr float SHAKE_MAGNITUDE = 0.18f;
    static constexpr float SHAKE_DURATION = 0.35f;
    static constexpr float SHAKE_SWINGS = 3.0f;
    // A target counts as reached within this distance; the walk moves on a frame later.
    static constexpr float POINT_REACHED_DISTANCE = 0.05f;
    // Below this squared length a direction has no facing.
    static constexpr float MIN_DIRECTION_SQR = 9.9999994e-11f;

    engine::Renderer* characterRenderer = nullptr;  // authored: the body
    // Authored: what the refused-tap shake moves (a child between the object and its graphics);
    // the object itself when not given.
    engine::Transform* shakeTransform = nullptr;

    // The body's material as authored is kept as the default when the body is first known.
    void Awake() override;
    void Initialise(const LevelElement* kind, ElementPosition cell) override;

    void OnObjectClicked() override;
    virtual void OnElementClicked(bool isClickAllowed) = 0;
    virtual void OnElementSubmittedToBus() = 0;
    // Moves along world positions; isSlots marks sideways shifts inside the dock.
    virtual void MoveTo(std::vector<glm::vec3> path, bool isSlots, SimpleCallback onCompleted) = 0;

    void Unload() override;
    bool IsPlayableElement() override { return true; }

    void SetCustomMaterial(engine::MaterialPtr material);
    void ResetMaterial();
    const engine::MaterialPtr& DefaultMaterial() const { return defaultMaterial; }
    bool IsMovementActive() const { return isMovementActive; }

    // The rotation whose forward is direction, keeping its up toward up.
    static glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up);
    // Plays a board sound; scenes built without the audio module stay silent.
    static void PlayBoardSound(const engine::AudioClipPtr& clip);

protected:
    // One step a frame along the path; see the body for the frame-exact rules.
    engine::Routine MovementRoutine(std::vector<glm::vec3> path, float moveSpeed, bool useRotate,
                                    SimpleCallback onCompleted);
    // What every allowed tap does first: the controller hears of it and the click sounds.
    void AnnounceClick();
    // The map is left and the walk out starts; called right after the walk began.
    void SubmitAndLeave();
    // The refused-tap shake; a shake still running is cut short from where it rests.
    void Shake();
    void StopShake();

    engine::MaterialPtr defaultMaterial;
    TweenCase::Ptr shakeTweenCase;
    glm::vec3 shakeRest{0.0f};  // the shaken transform's local position before the shake
    bool isMovementActive = false;
};

}  // namespace curbside
