#pragma once
// What the layout groups share: which children they place, what each asks for, and how a child
// is put at a spot measured from its parent's upper-left corner (reference units, y down).

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui::layout {

struct Child {
    RectTransform* rect;
    LayoutElement* element;  // enabled, or null
    Text* text;              // null when none
};

// Active children with a rectangle that do not opt out, in sibling order.
template <typename Visit>
void ForEachChild(const GameObject& parent, Visit&& visit) {
    for (Transform* t : parent.transform()->Children()) {
        GameObject* object = t->gameObject();
        if (!object->activeSelf()) continue;
        auto* rect = object->GetComponent<RectTransform>();
        if (!rect) continue;
        auto* element = object->GetComponent<LayoutElement>();
        if (element && !element->enabled()) element = nullptr;
        if (element && element->ignoreLayout) continue;
        auto* text = object->GetComponent<Text>();
        visit(Child{rect, element, text && text->enabled() ? text : nullptr});
    }
}

// The layout element's preferred height, else the text's at the child's width, else its own
// (or none, when the group hands it a share of the spare height: its own height then is that
// share from the last layout, and counting it again would grow it every time).
inline float PreferredHeight(const Child& c, bool sharesSpare = false) {
    float h = sharesSpare ? 0.0f : c.rect->size().y;
    if (c.element && c.element->preferredHeight() >= 0)
        h = c.element->preferredHeight();
    else if (c.text)
        h = c.text->preferredHeight();
    if (c.element && c.element->minHeight >= 0) h = std::max(h, c.element->minHeight);
    return h;
}

inline float PreferredWidth(const Child& c) {
    float w = c.rect->size().x;
    if (c.element && c.element->preferredWidth >= 0)
        w = c.element->preferredWidth;
    else if (c.text)
        w = c.text->preferredWidth();
    if (c.element && c.element->minWidth >= 0) w = std::max(w, c.element->minWidth);
    return w;
}

// Anchored at the parent's upper-left corner, so the placement holds whatever the child's own
// anchors were.
inline void Place(RectTransform& rect, glm::vec2 topLeft, glm::vec2 size) {
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetSizeDelta(size);
    const glm::vec2 pivot = rect.pivot();
    rect.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -topLeft.y - (1.0f - pivot.y) * size.y});
}

// 0, 0.5 or 1 of the spare room before the content, from the alignment.
inline glm::vec2 AlignmentShare(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace engine::ui::layout
