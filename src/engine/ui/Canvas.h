#pragma once
// A surface the UI draws on. A canvas on an object without a canvas above it is a root: it
// covers the screen, and its CanvasScaler (on the same object) says how many pixels a reference
// unit is. A canvas under another draws with its parent's order unless overrideSorting, when it
// is drawn as a layer of its own at sortingOrder. Roots and overriding canvases are drawn in
// ascending sortingOrder (ties in hierarchy order); within one, objects draw in hierarchy order,
// children after their parent. A disabled canvas (SetEnabled(false)) draws nothing and takes no
// press, nor does anything under it.

#include "engine/Behaviour.h"

namespace engine::ui {

class CanvasScaler;
class RectTransform;

class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Pixels per reference unit: the root's scaler's factor (1 without a scaler).
    float scaleFactor() const;
    RectTransform* rectTransform() const;
    // The order this canvas draws with: its own when root or overriding, else its parent's.
    int EffectiveSortingOrder() const;

    void Awake() override;  // adds a RectTransform when the object has none
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine::ui
