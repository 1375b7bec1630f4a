/*
 * Draws an animated hand and ring over a projected world point. Build assembles the objects and
 * hands their pointers to the component, Initialise makes that component the one behind the static
 * calls, and ActivatePointer and ResetPointer switch the pointer object and the canvas together.
 * Two separate paths then move things: LateUpdate keeps the pointer object on the projected point,
 * while the animator's states call Pose, which moves the hand and the ring inside it.
 * ActivatePointer does nothing until Initialise has run.
 */
#include "powerups/TutorialCanvasController.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>

namespace curbside {

namespace {
constexpr float PI = 3.14159265f;
constexpr glm::vec4 HAND_COLOUR{1.0f, 1.0f, 1.0f, 1.0f};
// Alpha 0 keeps the ring invisible until Pose raises it in the second half of a tap.
constexpr glm::vec4 RING_COLOUR{1.0f, 1.0f, 1.0f, 0.0f};
constexpr float RING_ALPHA = 0.85f;
constexpr float RING_START_SCALE = 0.3f;

// 0 at the cycle's ends, 1 in its middle, smoothly.
float Press(float t) {
    // One full cosine turn: t = 0.25 gives 0.5, t = 0.5 gives 1 and t = 1 is back at 0, so
    // repeated cycles join without a jump.
    return 0.5f - 0.5f * std::cos(2.0f * PI * t);
}

// Both anchors sit at the parent's centre, so positions are offsets from that centre and the size
// does not stretch with the parent.
engine::ui::RectTransform* AddRect(engine::GameObject* object, glm::vec2 pivot, glm::vec2 size) {
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    return rect;
}
}  // namespace

ENGINE_REGISTER_STATICS(TutorialCanvasController);

void TutorialCanvasController::ResetStatics() {
    instance = nullptr;
    tutorialCanvas = nullptr;
    canvasRectTransform = nullptr;
}

TutorialCanvasController* TutorialCanvasController::Build(engine::Transform* uiRoot) {
    engine::GameObject* root = engine::GameObject::Create(OBJECT_NAME, uiRoot);
    root->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    if (uiRoot) {
        // First under the root: drawn before the HUD and the pages, in the root's own layer, so
        // that its sprites join the root's batches instead of costing draws of their own.
        root->transform()->SetAsFirstSibling();
    } else {
        canvas->sortingOrder = SORTING_ORDER;
        root->AddComponent<engine::ui::CanvasScaler>()->referenceResolution =
            engine::ui::CanvasScaler::DEFAULT_REFERENCE;
    }
    // No raycaster and nothing that blocks: a press over the pointer reaches the board.
    auto* fade = root->AddComponent<engine::ui::CanvasGroup>();
    fade->interactable = false;
    fade->blocksRaycasts = false;

    engine::GameObject* pointer = engine::GameObject::Create(POINTER_NAME, root->transform());
    // Zero size: the pointer is only the point that the ring and the hand hang from.
    auto* pointerRect = AddRect(pointer, {0.5f, 0.5f}, {0.0f, 0.0f});

    engine::GameObject* ring = engine::GameObject::Create(RING_NAME, pointer->transform());
    auto* ringRect = AddRect(ring, {0.5f, 0.5f}, {RING_SIZE, RING_SIZE});
    auto* ringImage = ring->AddComponent<engine::ui::Image>();
    ringImage->SetSprite("Ring");
    ringImage->SetColor(RING_COLOUR);
    ringImage->raycastTarget = false;

    engine::GameObject* hand = engine::GameObject::Create(HAND_NAME, pointer->transform());
    // With the pivot at the fingertip, an offset of zero puts the fingertip, not the middle of the
    // hand, on the point, and the press scales the hand about it.
    auto* handRect = AddRect(hand, FINGERTIP_PIVOT, {HAND_SIZE, HAND_SIZE});
    auto* handImage = hand->AddComponent<engine::ui::Image>();
    handImage->SetSprite("Hand");
    handImage->SetColor(HAND_COLOUR);
    handImage->raycastTarget = false;

    auto* controller = root->AddComponent<TutorialCanvasController>();
    controller->pointerRect = pointerRect;
    controller->handRect = handRect;
    controller->ringRect = ringRect;
    controller->ringImage = ringImage;
    controller->fadeCanvasGroup = fade;

    auto* animator = pointer->AddComponent<engine::Animator>();
    animator->SetTarget(hand->transform());
    engine::Weak<TutorialCanvasController> owner(controller);
    // Both states share Pose and differ only in the hash bound here. The Transform argument goes
    // unused because Pose has to move the ring as well as the hand.
    auto motion = [owner](int state) {
        return [owner, state](engine::Transform&, float, float normalizedTime) {
            if (TutorialCanvasController* c = owner.Get()) c->Pose(state, normalizedTime);
        };
    };
    animator->AddState(DEFAULT_STATE, TAP_CYCLE, true, motion(POINTER_DEFAULT));
    animator->AddState(TOP_DOWN_STATE, TOP_DOWN_LENGTH, false, motion(POINTER_TOPDOWN));
    animator->SetDefaultState(DEFAULT_STATE);
    // Once down, the hand goes on tapping.
    animator->AddTransition(TOP_DOWN_STATE, DEFAULT_STATE, {}, true);
    controller->pointerAnimator = animator;
    pointer->SetActive(false);
    return controller;
}

void TutorialCanvasController::Initialise() {
    instance = this;
    tutorialCanvas = gameObject()->GetComponent<engine::ui::Canvas>();
    if (tutorialCanvas)
        tutorialCanvas->SetEnabled(false);
    else
        engine::Log::Error("[Tutorial]: The tutorial overlay has no canvas; the pointer will not be drawn.");
    canvasRectTransform = gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!pointerAnimator) engine::Log::Error("[Tutorial]: The tutorial overlay has no pointer animation.");
}

void TutorialCanvasController::ActivatePointer(const glm::vec3& worldPosition, int animationHash) {
    if (!instance || !instance->pointerAnimator) return;
    engine::GameObject* pointer = instance->pointerAnimator->gameObject();
    pointer->SetActive(true);
    instance->worldPosition = worldPosition;
    instance->pointerShown = true;
    // Placed before the canvas is enabled, so the overlay does not come up with the pointer still
    // at an earlier point.
    instance->PlacePointer();
    pointer->transform()->SetAsLastSibling();
    if (tutorialCanvas) tutorialCanvas->SetEnabled(true);
    // The pointer is already placed and visible by now, so an unknown state costs only the
    // animation.
    if (!instance->pointerAnimator->HasState(animationHash)) {
        engine::Log::Error("[Tutorial]: The pointer has no animation state {0}.", animationHash);
        return;
    }
    instance->pointerAnimator->Play(animationHash, engine::Animator::DEFAULT_LAYER, 0.0f);
    // The animator poses the hand at its next update; this frame already shows the start.
    instance->Pose(animationHash, 0.0f);
}

void TutorialCanvasController::ResetPointer() {
    if (!instance) return;
    instance->pointerShown = false;
    if (instance->pointerAnimator) instance->pointerAnimator->gameObject()->SetActive(false);
    if (tutorialCanvas) tutorialCanvas->SetEnabled(false);
}

bool TutorialCanvasController::IsPointerShown() {
    if (!instance || !instance->pointerShown || !instance->pointerAnimator) return false;
    return instance->pointerAnimator->gameObject()->activeInHierarchy() && tutorialCanvas && tutorialCanvas->enabled();
}

void TutorialCanvasController::PlacePointer() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !canvasRectTransform || !pointerRect) return;
    glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
    // ScreenToLocal converts against the canvas rectangle, so that is brought up to date first.
    canvasRectTransform->RecomputeNow();
    glm::vec2 local = canvasRectTransform->ScreenToLocal({screen.x, screen.y});
    // This runs every frame while the pointer is shown, so an unchanged position is not written
    // again.
    if (local != pointerRect->anchoredPosition()) pointerRect->SetAnchoredPosition(local);
    glm::vec3 position = pointerRect->transform()->localPosition();
    if (position.z != 0.0f) pointerRect->transform()->SetLocalPosition({position.x, position.y, 0.0f});
}

void TutorialCanvasController::Pose(int animationHash, float normalizedTime) {
    if (!handRect) return;
    float t = std::clamp(normalizedTime, 0.0f, 1.0f);
    float lift = TAP_DIP, scale = 1.0f, ringAlpha = 0.0f, ringScale = RING_START_SCALE;
    if (animationHash == POINTER_TOPDOWN) {
        // Eases out, quick at first and slow near the point: the lift is 234 at t = 0, 69 at t =
        // 0.5 and 14 at t = 1. A tap also starts at 14, so the change of state shows no jump.
        float eased = 1.0f - (1.0f - t) * (1.0f - t);
        lift = TAP_DIP + TOP_DOWN_RISE * (1.0f - eased);
    } else {
        float press = Press(t);
        // At t = 0.5 the press is 1, giving lift 0 and scale 0.85; at both ends the lift is 14 and
        // the scale 1.
        lift = TAP_DIP * (1.0f - press);
        scale = 1.0f - (1.0f - TAP_SCALE) * press;
        // The ring spreads from the fingertip once the finger has touched.
        if (t >= 0.5f) {
            // Maps the second half of the cycle to 0..1: t = 0.75 gives 0.5, so the ring has alpha
            // 0.425 and scale 0.65. It reaches full size just as it fades out.
            float spread = (t - 0.5f) * 2.0f;
            ringAlpha = RING_ALPHA * (1.0f - spread);
            ringScale = RING_START_SCALE + (1.0f - RING_START_SCALE) * spread;
        }
    }
    handRect->SetAnchoredPosition({0.0f, lift});
    handRect->transform()->SetLocalScale({scale, scale, 1.0f});
    if (ringRect) ringRect->transform()->SetLocalScale({ringScale, ringScale, 1.0f});
    if (ringImage) ringImage->SetAlpha(ringAlpha);
}

void TutorialCanvasController::LateUpdate() {
    if (pointerShown) PlacePointer();
}

void TutorialCanvasController::OnDestroy() {
    // If another overlay has been initialised since, the statics belong to it and must survive
    // this one's destruction.
    if (instance == this) ResetStatics();
}

}  // namespace curbside
