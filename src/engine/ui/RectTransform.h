#pragma once
// Where a UI object sits: a rectangle placed inside its parent's rectangle by anchors, pivot,
// anchored position and size delta, all in the canvas's reference units (1080 x 1920 on the
// reference screen; the canvas scaler turns them into pixels). It lives next to the object's
// Transform, which keeps the parenting, the sibling order (draw order: later siblings on top)
// and the local scale (applied about the pivot, inherited by children). Rotation is ignored.
//
//   auto* rect = object->AddComponent<engine::ui::RectTransform>();
//   rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});   // top centre of the parent
//   rect->SetAnchoredPosition({0, -120});
//   rect->SetSizeDelta({600, 160});
//
// The world rectangle (pixels) is computed by the UI system's refresh (UiSystem::Refresh), which
// runs before input is hit-tested and before the UI is drawn; reading WorldRect() in between
// gives the rectangle of the last refresh, or RecomputeNow() for one at once.

#include "engine/Component.h"
#include "engine/ui/UiGeometry.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine::ui {

class Canvas;

class RectTransform final : public Component {
public:
    glm::vec2 anchorMin() const { return anchorMinValue; }
    glm::vec2 anchorMax() const { return anchorMaxValue; }
    glm::vec2 pivot() const { return pivotValue; }
    glm::vec2 anchoredPosition() const { return anchoredPositionValue; }
    glm::vec2 sizeDelta() const { return sizeDeltaValue; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // Anchors (0, 0)-(1, 1), size delta 0, anchored position 0: fills the parent.
    void Stretch();
    // The size in reference units (the anchor box's size plus the size delta), from the last refresh.
    glm::vec2 size() const { return localSize; }
    // Sets the size delta so that the size along one axis becomes value (0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float value);

    // In screen pixels, with every local scale up the chain applied; from the last refresh.
    UiRect WorldRect() const { return worldRect; }
    // The rectangle in the parent's reference units before this object's own scale (for layout).
    UiRect LocalRect() const { return localRect; }
    // Reference units -> pixels for this object's children (canvas scale times local scales).
    const UiAffine& WorldMatrix() const { return world; }
    // Recomputes this rectangle (and the chain above it) now.
    void RecomputeNow();
    // A screen point in this rectangle's own reference units (its pivot at the origin).
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;

    RectTransform* ParentRect() const;  // the parent object's RectTransform, or null
    Canvas* RootCanvas() const;         // the top-most canvas above (or on) this object

    // Bumped by every setter; layout and text caches compare it.
    std::uint32_t Version() const { return version; }

private:
    friend class UiSystem;
    friend class GameObject;
    void Compute(const UiAffine& parentWorld, const UiRect& parentLocal, float canvasScale);

    glm::vec2 anchorMinValue{0.5f}, anchorMaxValue{0.5f}, pivotValue{0.5f};
    glm::vec2 anchoredPositionValue{0.0f}, sizeDeltaValue{100.0f};
    glm::vec2 localSize{100.0f};
    UiRect localRect{}, worldRect{};
    UiAffine world{};
    std::uint32_t version = 1;
};

}  // namespace engine::ui
