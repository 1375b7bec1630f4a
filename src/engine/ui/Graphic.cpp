/*
 * The setters store plain values, rectTransform and canvas are looked up afresh on each call, and
 * Awake adds a RectTransform only where none exists, so the derived graphics have one.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::SetColor(const glm::vec4& c) {
    colorValue = c;
}

void Graphic::SetAlpha(float a) {
    colorValue.a = a;
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine::ui
