/*
 * Turns a burst's calls by index into moves of pooled UI clones, with every position measured from
 * the target's pivot. The constructor converts the source to those units once. Place then fills a
 * slot with a clone, SetSpread and SetFlight move it along its two legs, and Collect hides it and
 * empties the slot. Slots and target are weak references looked up at each use, so a call for an
 * object that has gone, or for an index out of range, does nothing.
 */
#include "economy/FloatingCloudView.h"

#include "core/pool/Pool.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

namespace curbside {

namespace {
// The pivot is a fraction of the size: a rectangle from 100 to 300 with pivot 0.5 gives 200 on
// that axis.
glm::vec2 PivotPoint(const engine::ui::UiRect& rect, glm::vec2 pivot) {
    return rect.min + rect.size() * pivot;
}
}  // namespace

FloatingCloudView::FloatingCloudView(Pool* clones, engine::ui::RectTransform* sourceRect,
                                     engine::ui::RectTransform* targetRect, int elementsAmount)
    : pool(clones), target(targetRect), elements(static_cast<std::size_t>(std::max(elementsAmount, 0))) {
    if (!targetRect) return;
    // Both rectangles are recomputed before they are read, so the conversion below does not use a
    // layout that is still pending.
    targetRect->RecomputeNow();
    if (!sourceRect) return;  // from the target itself
    sourceRect->RecomputeNow();
    source = targetRect->ScreenToLocal(PivotPoint(sourceRect->WorldRect(), sourceRect->pivot()));
}

FloatingCloudView::~FloatingCloudView() = default;

FloatingCloudView::Slot* FloatingCloudView::At(int index) {
    if (index < 0 || index >= static_cast<int>(elements.size())) return nullptr;
    return &elements[static_cast<std::size_t>(index)];
}

engine::GameObject* FloatingCloudView::ElementObject(int index) const {
    if (index < 0 || index >= static_cast<int>(elements.size())) return nullptr;
    return elements[static_cast<std::size_t>(index)].object.Get();
}

void FloatingCloudView::Place(int index, glm::vec2 spreadOffset) {
    Slot* element = At(index);
    engine::ui::RectTransform* targetRect = target.Get();
    if (!element || !targetRect || !pool) return;
    engine::GameObject* object = pool->GetPooledObject(true);
    if (!object) return;
    object->transform()->SetParent(targetRect->transform(), false);
    object->transform()->SetAsLastSibling();
    // A reused clone still has the scale its last SetFlight gave it, so the pose is reset before
    // it is shown again.
    object->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    object->transform()->SetLocalScale(glm::vec3(1.0f));
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    if (rect) rect->SetAnchors(targetRect->pivot(), targetRect->pivot());
    auto* graphic = object->GetComponent<engine::ui::Graphic>();
    if (!graphic) graphic = object->GetComponentInChildren<engine::ui::Graphic>();
    if (graphic) graphic->SetAlpha(0);  // fades in keeping the element's own colour
    element->object = object;
    element->rect = rect;
    element->graphic = graphic;
    element->spreadPoint = source + spreadOffset;
    Move(*element, source);
}

void FloatingCloudView::Move(Slot& element, glm::vec2 position) {
    if (auto* rect = element.rect.Get()) rect->SetAnchoredPosition(position);
}

void FloatingCloudView::SetAlpha(int index, float alpha) {
    Slot* element = At(index);
    if (!element) return;
    if (auto* graphic = element->graphic.Get()) graphic->SetAlpha(alpha);
}

void FloatingCloudView::SetSpread(int index, float progress) {
    // With the source at 300 and the spread point at 340 on one axis, progress 0.5 gives 320.
    if (Slot* element = At(index)) Move(*element, source + (element->spreadPoint - source) * progress);
}

void FloatingCloudView::SetFlight(int index, float progress, float scale) {
    Slot* element = At(index);
    if (!element) return;
    // The pivot is the origin here, so scaling the spread point down is the whole path: 340 at
    // progress 0.75 leaves 85, and at 1 leaves 0.
    Move(*element, element->spreadPoint * (1 - progress));
    if (auto* object = element->object.Get()) object->transform()->SetLocalScale(glm::vec3(scale, scale, 1));
}

void FloatingCloudView::Collect(int index) {
    Slot* element = At(index);
    if (!element) return;
    // The slot is emptied as well, so that a late call for this index cannot move a clone the pool
    // has since handed out again.
    if (auto* object = element->object.Get()) object->SetActive(false);
    *element = {};
}

void FloatingCloudView::SetTargetScale(float scale) {
    if (auto* rect = target.Get()) rect->transform()->SetLocalScale(glm::vec3(scale, scale, 1));
}

void FloatingCloudView::ReturnAll() {
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) Collect(i);
}

}  // namespace curbside
