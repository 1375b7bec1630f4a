#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (Transform* t = gameObject() ? gameObject()->transform() : nullptr; t; t = t->parent()) {
        auto* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

// The press scale is undone by dividing it out again rather than by restoring a saved scale, so
// that a tween animating the object's scale meanwhile is not overwritten on release.
void Selectable::OnPointerDown(const PointerEventData& /*data*/) {
    if (!IsInteractable()) return;
    pressed = true;
    if (targetGraphic) targetGraphic->SetTint(pressedTint);
    if (scaleOnPress && !scaled) {
        transform()->SetLocalScale(transform()->localScale() * PRESS_SCALE);
        scaled = true;
    }
}

void Selectable::OnPointerUp(const PointerEventData& /*data*/) {
    pressed = false;
    if (scaled) {
        transform()->SetLocalScale(transform()->localScale() / PRESS_SCALE);
        scaled = false;
    }
    if (targetGraphic) targetGraphic->SetTint(IsInteractable() ? normalTint : disabledTint);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::ApplyTint(bool groupsInteractable) {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();  // added after this control
    const bool usable = interactable && groupsInteractable;
    if (pressed && !usable) OnPointerUp({});
    if (targetGraphic) targetGraphic->SetTint(!usable ? disabledTint : pressed ? pressedTint : normalTint);
}

void Selectable::OnDisable() {
    if (pressed || scaled) OnPointerUp({});
    if (targetGraphic) targetGraphic->SetTint(normalTint);
}

}  // namespace engine::ui
