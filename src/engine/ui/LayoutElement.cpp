/*
 * Stores the preferred height and, only when it really changes, marks a layout group sitting
 * directly on the parent object for another layout.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

void LayoutElement::SetPreferredHeight(float value) {
    if (value == preferredHeightValue) return;
    preferredHeightValue = value;
    if (!gameObject()) return;
    if (Transform* parent = gameObject()->transform()->parent())
        if (auto* group = parent->gameObject()->GetComponent<LayoutGroup>()) group->MarkDirty();
}

}  // namespace engine::ui
