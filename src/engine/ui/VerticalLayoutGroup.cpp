/*
 * Stacks children from top to bottom and works out the size such a stack would like to have.
 * Layout writes the children's sizes and positions, while PreferredSize only measures. Both use
 * Weight to tell which children share spare height, so the two agree on how each child is
 * measured.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ui/LayoutChildren.h"

#include <algorithm>

namespace engine::ui {

namespace {
// A positive flexibleHeight wins over forceExpand; a weight of 0 takes no spare height.
float Weight(const layout::Child& c, bool forceExpand) {
    if (c.element && c.element->flexibleHeight > 0) return c.element->flexibleHeight;
    return forceExpand ? 1.0f : 0.0f;
}
}  // namespace

// Passes over the children rather than a list of them, so laying out allocates nothing: widths
// first (a wrapped text's height depends on its width), then the heights are measured, then
// everything is placed.
void VerticalLayoutGroup::Layout() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const glm::vec2 inner{rect->size().x - padding.left - padding.right, rect->size().y - padding.top - padding.bottom};
    if (childControlWidth) {
        layout::ForEachChild(*gameObject(), [&](const layout::Child& c) {
            const float w = childForceExpandWidth ? inner.x : layout::PreferredWidth(c);
            c.rect->SetSizeWithCurrentAnchors(0, w);
        });
    }
    float total = 0, weights = 0;
    int count = 0;
    layout::ForEachChild(*gameObject(), [&](const layout::Child& c) {
        const float weight = childControlHeight ? Weight(c, childForceExpandHeight) : 0.0f;
        total += childControlHeight ? layout::PreferredHeight(c, weight > 0) : c.rect->size().y;
        weights += weight;
        ++count;
    });
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    // Never negative, so children that do not fit keep their heights and overflow.
    const float spare = std::max(inner.y - total, 0.0f);
    // With 300 inside, two children of 50 and spacing 10, 190 is spare. Weights 1 and 3 give 47.5
    // per weight, so the heights become 97.5 and 192.5.
    const float perWeight = weights > 0 ? spare / weights : 0.0f;
    const glm::vec2 share = layout::AlignmentShare(childAlignment);
    // Spare height goes either to weighted children or to alignment: without weights, 190 left
    // over and a share of 0.5 start the stack 95 below the padding.
    float y = padding.top + (weights > 0 ? 0.0f : (inner.y - total) * share.y);
    layout::ForEachChild(*gameObject(), [&](const layout::Child& c) {
        float h = c.rect->size().y;
        if (childControlHeight) {
            const float weight = Weight(c, childForceExpandHeight);
            // Must measure as the first pass did, or the heights would not add up to the total.
            h = layout::PreferredHeight(c, weight > 0) + perWeight * weight;
        }
        const float w = c.rect->size().x;
        const float x = padding.left + (inner.x - w) * share.x;
        layout::Place(*c.rect, {x, y}, {w, h});
        y += h + spacing;
    });
}

glm::vec2 VerticalLayoutGroup::PreferredSize() {
    float height = 0, width = 0;
    int count = 0;
    layout::ForEachChild(*gameObject(), [&](const layout::Child& c) {
        const bool shares = childControlHeight && Weight(c, childForceExpandHeight) > 0;
        height += childControlHeight ? layout::PreferredHeight(c, shares) : c.rect->size().y;
        width = std::max(width, layout::PreferredWidth(c));
        ++count;
    });
    // Without the check, an empty group would subtract one spacing; as it is, its size is just the
    // padding.
    if (count > 1) height += spacing * static_cast<float>(count - 1);
    return {width + padding.left + padding.right, height + padding.top + padding.bottom};
}

}  // namespace engine::ui
