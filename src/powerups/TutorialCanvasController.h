#pragma once
// The tutorial's overlay over the game world: one pointer (a hand drawn with the UI kit's
// sprites) that taps over a point of the world. The overlay is a canvas drawn above the world
// and below the HUD and the pages that takes no press: the guidance never stands between the
// player's finger and the board.
//
//   auto* overlay = TutorialCanvasController::Build(uiRoot);  // scene assembly; Initialise at start-up
//   TutorialCanvasController::ActivatePointer(worldPoint, TutorialCanvasController::POINTER_DEFAULT);
//   TutorialCanvasController::ResetPointer();
//
// The pointer keeps to its world point: it is projected again every frame, so that a camera
// that frames the board after the level loaded, or a window that changes size, never leaves it
// pointing at the wrong cell.

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Transform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace curbside {

class TutorialCanvasController : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "Tutorial Canvas";
    static constexpr const char* POINTER_NAME = "Pointer";
    static constexpr const char* HAND_NAME = "Hand";
    static constexpr const char* RING_NAME = "Tap Ring";
    static constexpr const char* DEFAULT_STATE = "Default";
    static constexpr const char* TOP_DOWN_STATE = "Top Down";
    // Without a UI root to go under: below the UI's order 0, so the HUD and the pages draw over it.
    static constexpr int SORTING_ORDER = -10;
    // The hand's size in reference units (1080 x 1920) and where its fingertip sits in it.
    static constexpr float HAND_SIZE = 230.0f;
    static constexpr glm::vec2 FINGERTIP_PIVOT{0.365f, 0.045f};
    static constexpr float RING_SIZE = 120.0f;
    // The tap: scale 1 -> 0.85 -> 1 once a cycle, the hand dipping toward the point as it presses.
    static constexpr float TAP_CYCLE = 0.8f;
    static constexpr float TAP_SCALE = 0.85f;
    static constexpr float TAP_DIP = 14.0f;
    // "Top Down" brings the hand down from this far above the point, then taps as "Default".
    static constexpr float TOP_DOWN_LENGTH = 0.5f;
    static constexpr float TOP_DOWN_RISE = 220.0f;

    static inline const int POINTER_DEFAULT = engine::Animator::StringToHash(DEFAULT_STATE);
    static inline const int POINTER_TOPDOWN = engine::Animator::StringToHash(TOP_DOWN_STATE);

    // Authored: the pointer's animation (its object is the pointer) and the overlay's fade layer.
    engine::Animator* pointerAnimator = nullptr;
    engine::ui::CanvasGroup* fadeCanvasGroup = nullptr;

    // The overlay object with its canvas, fade layer, pointer, hand, tap ring and the pointer's
    // two animation states, the pointer hidden; ready for Initialise. First under the UI root
    // (scaled like the rest of the UI), or a root canvas of its own without one.
    static TutorialCanvasController* Build(engine::Transform* uiRoot = nullptr);

    void Initialise();

    // Shows the pointer over the world point and plays the animation state from its start.
    static void ActivatePointer(const glm::vec3& worldPosition, int animationHash);
    // Hides the pointer and disables the overlay.
    static void ResetPointer();

    static TutorialCanvasController* Instance() { return instance; }
    static engine::ui::Canvas* TutorialCanvas() { return tutorialCanvas; }
    static engine::ui::RectTransform* CanvasRectTransform() { return canvasRectTransform; }
    // Shown and drawn: the pointer object is active and the overlay enabled.
    static bool IsPointerShown();
    // The world point the pointer taps over; meaningful while it is shown.
    static glm::vec3 PointerWorldPosition() { return instance ? instance->worldPosition : glm::vec3(0.0f); }

    void LateUpdate() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    // The pointer's local point in the overlay for the world point, through the main camera.
    void PlacePointer();
    // Poses the hand and the tap ring for a state at a normalised time (what the animator's
    // motions do every frame; ActivatePointer uses it so that the first frame shown is posed).
    void Pose(int animationHash, float normalizedTime);

    engine::ui::RectTransform* pointerRect = nullptr;
    engine::ui::RectTransform* handRect = nullptr;
    engine::ui::RectTransform* ringRect = nullptr;
    engine::ui::Image* ringImage = nullptr;
    glm::vec3 worldPosition{0.0f};
    bool pointerShown = false;

    static inline TutorialCanvasController* instance = nullptr;
    static inline engine::ui::Canvas* tutorialCanvas = nullptr;
    static inline engine::ui::RectTransform* canvasRectTransform = nullptr;
};

}  // namespace curbside
