#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

namespace {

// A rectangle in its own units, the pivot at the origin.
UiRect OwnRect(glm::vec2 pivot, glm::vec2 size) {
    return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

// A change of place or size may change what a layout group does with this object (the group
// above places it; a group on it places its children by its size).
void MarkLayoutDirty(const RectTransform& rect) {
    GameObject* object = rect.gameObject();
    if (!object) return;
    if (auto* own = object->GetComponent<LayoutGroup>()) own->MarkDirty();
    if (Transform* parent = object->transform()->parent())
        if (auto* above = parent->gameObject()->GetComponent<LayoutGroup>()) above->MarkDirty();
}

}  // namespace

void RectTransform::SetAnchorMin(glm::vec2 v) {
    SetAnchors(v, anchorMaxValue);
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    SetAnchors(anchorMinValue, v);
}

// The size is kept current at once (from the parent's last size), so that layout code running
// before the next refresh measures what it just set.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == anchorMinValue && max == anchorMaxValue) return;
    anchorMinValue = min;
    anchorMaxValue = max;
    if (RectTransform* parent = ParentRect()) localSize = (max - min) * parent->size() + sizeDeltaValue;
    ++version;
    MarkLayoutDirty(*this);
}

void RectTransform::SetPivot(glm::vec2 v) {
    if (v == pivotValue) return;
    pivotValue = v;
    ++version;
    MarkLayoutDirty(*this);
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    if (v == anchoredPositionValue) return;
    anchoredPositionValue = v;
    ++version;
    MarkLayoutDirty(*this);
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v == sizeDeltaValue) return;
    localSize += v - sizeDeltaValue;
    sizeDeltaValue = v;
    ++version;
    MarkLayoutDirty(*this);
}

void RectTransform::Stretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetSizeDelta({0.0f, 0.0f});
    SetAnchoredPosition({0.0f, 0.0f});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    if (axis != 0 && axis != 1) return;
    glm::vec2 delta = sizeDeltaValue;
    delta[axis] = value - (localSize[axis] - sizeDeltaValue[axis]);
    SetSizeDelta(delta);
}

void RectTransform::Compute(const UiAffine& parentWorld, const UiRect& parentLocal, float /*canvasScale*/) {
    const glm::vec2 parentSize = parentLocal.size();
    const glm::vec2 boxMin = parentLocal.min + anchorMinValue * parentSize;
    const glm::vec2 boxMax = parentLocal.min + anchorMaxValue * parentSize;
    localSize = (boxMax - boxMin) + sizeDeltaValue;
    const glm::vec2 pivotAt = boxMin + (boxMax - boxMin) * pivotValue + anchoredPositionValue;
    localRect = {pivotAt - pivotValue * localSize, pivotAt + (glm::vec2(1.0f) - pivotValue) * localSize};
    const glm::vec3 scale = transform()->localScale();
    world = parentWorld.Then(UiAffine{{scale.x, scale.y}, pivotAt});
    worldRect = world.Apply(OwnRect(pivotValue, localSize));
}

// A root canvas covers the screen whatever its own settings say; an object outside any canvas is
// placed in plain pixels on the screen.
void RectTransform::RecomputeNow() {
    const glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        const float factor = canvas->scaleFactor();
        localSize = screen / factor;
        localRect = {{0.0f, 0.0f}, localSize};
        world = {glm::vec2(factor), pivotValue * screen};
        worldRect = {{0.0f, 0.0f}, screen};
        return;
    }
    if (RectTransform* parent = ParentRect()) {
        parent->RecomputeNow();
        Compute(parent->world, OwnRect(parent->pivotValue, parent->localSize), parent->world.scale.y);
        return;
    }
    Compute(UiAffine{}, UiRect{{0.0f, 0.0f}, screen}, 1.0f);
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    if (world.scale.x == 0.0f || world.scale.y == 0.0f) return glm::vec2(0.0f);
    return (screenPoint - world.offset) / world.scale;
}

RectTransform* RectTransform::ParentRect() const {
    if (!gameObject()) return nullptr;
    Transform* parent = gameObject()->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* top = nullptr;
    for (Transform* t = gameObject() ? gameObject()->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) top = c;
    return top;
}

}  // namespace engine::ui
