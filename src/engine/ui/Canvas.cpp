/*
 * Answers questions about a canvas's place in the hierarchy by walking the transform parents on
 * each call, so nothing needs updating after a reparent. The enable and disable hooks keep
 * UiSystem's registrations in step.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
// Starts at the parent, so a canvas never finds itself, and returns the nearest match whether or
// not it is enabled.
Canvas* CanvasAbove(const Canvas& canvas) {
    if (!canvas.gameObject()) return nullptr;
    for (Transform* t = canvas.gameObject()->transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const {
    return CanvasAbove(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* top = this;
    for (Canvas* c = CanvasAbove(*this); c; c = CanvasAbove(*c)) top = c;
    return top;
}

float Canvas::scaleFactor() const {
    const Canvas* top = this;
    for (const Canvas* c = CanvasAbove(*this); c; c = CanvasAbove(*c)) top = c;
    const auto* scaler = top->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

// Recursion stops at the first overriding ancestor or the root: a plain canvas set to 5 under a
// root set to 2 draws with 2.
int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting) return sortingOrder;
    Canvas* above = CanvasAbove(*this);
    return above ? above->EffectiveSortingOrder() : sortingOrder;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UiSystem::Register(this);
}
void Canvas::OnDisable() {
    UiSystem::Unregister(this);
}
void Canvas::OnDestroy() {
    UiSystem::Unregister(this);
}

}  // namespace engine::ui
