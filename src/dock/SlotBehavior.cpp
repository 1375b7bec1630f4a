/*
 * Keeps the standing point, the held case and the colour blend of one slot. Storing a case also
 * starts its passenger's move to the standing point, so an Init overload has to run first; until
 * then that point is the origin. The colour methods share one tween handle, and each kills the
 * running blend before touching the pictures.
 */
#include "dock/SlotBehavior.h"

#include "core/tween/TransformTweenCases.h"
#include "core/tween/TweenExtensions.h"
#include "dock/SlotCase.h"
#include "engine/GameObject.h"

#include <utility>

namespace curbside {

void SlotBehavior::Init() {
    Init(transform()->position() + offset, transform()->localScale(), transform()->eulerAngles());
}

void SlotBehavior::Init(const glm::vec3& standingPoint, const glm::vec3& slotScale, const glm::vec3& angles) {
    position = standingPoint;
    scale = slotScale;
    rotation = angles;
}

void SlotBehavior::Assign(std::shared_ptr<SlotCase> newCase, bool instant) {
    // Stored before the move starts: the end-of-move callback holds the case only weakly, so the
    // slot's reference keeps it alive to report. A null case just empties the slot.
    slotCase = std::move(newCase);
    if (slotCase) slotCase->SubmitMove(position, instant);
}

void SlotBehavior::AssingFast(std::shared_ptr<SlotCase> newCase) {
    slotCase = std::move(newCase);
    if (slotCase) slotCase->ShiftMove(position);
}

std::shared_ptr<SlotCase> SlotBehavior::RemoveSlot() {
    return std::exchange(slotCase, nullptr);
}

void SlotBehavior::Clear() {
    ClearColor();
    if (slotCase) slotCase->Clear(true);
    slotCase.reset();
}

void SlotBehavior::ChangeColor(const glm::vec4& color) {
    if (!HasImages()) return;
    KillActive(colorCase);
    ShowOverlay(color, 0.0f);
    colorCase = DOScale(coloredImage->transform(), 1.0f, COLOR_ANIMATION_DURATION);
    colorCase->OnComplete([this, color] {
        backImage->color = color;
        HideOverlay();
    });
}

void SlotBehavior::RestoreColor(const glm::vec4& color) {
    if (!HasImages()) return;
    KillActive(colorCase);
    // Reads the base's old colour before the next line overwrites it. From red to white, a
    // full-size red overlay lies over the base as it turns white, then shrinks from 1 to 0.
    ShowOverlay(backImage->color, 1.0f);
    backImage->color = color;
    colorCase = DOScale(coloredImage->transform(), 0.0f, COLOR_ANIMATION_DURATION);
    colorCase->OnComplete([this] { HideOverlay(); });
}

void SlotBehavior::ClearColor() {
    if (!HasImages()) return;
    KillActive(colorCase);
    colorCase = nullptr;
    backImage->color = glm::vec4(1.0f);
    HideOverlay();
}

void SlotBehavior::ShowOverlay(const glm::vec4& color, float scaleValue) {
    coloredImage->color = color;
    coloredImage->transform()->SetLocalScale(glm::vec3(scaleValue));
    coloredImage->SetEnabled(true);
}

void SlotBehavior::HideOverlay() {
    coloredImage->SetEnabled(false);
}

void SlotBehavior::OnDestroy() {
    // The listeners name this slot.
    KillActive(colorCase);
    colorCase = nullptr;
}

}  // namespace curbside
