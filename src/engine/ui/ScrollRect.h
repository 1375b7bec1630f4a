#pragma once
// A vertical scroll view: content (a child rectangle taller than the viewport) follows the drag,
// keeps moving after release with velocity decaying by decelerationRate per second, and springs
// back inside its bounds (Elastic) or stops at them (Clamped). verticalNormalizedPosition is 0 at
// the bottom, 1 at the top. Clicks on buttons inside still work: only a drag beyond the event
// system's threshold becomes a scroll.

#include "engine/Behaviour.h"
#include "engine/ui/EventHandlers.h"

#include <functional>

namespace engine::ui {

class RectTransform;

class ScrollRect final : public Behaviour, public IDragHandler {
public:
    enum class MovementType { Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // this object's rectangle when null
    bool vertical = true;
    bool horizontal = false;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    std::function<void(float)> onValueChanged;  // the normalised position

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float velocity() const { return velocityY; }
    void StopMovement() { velocityY = 0; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void LateUpdate() override;

private:
    bool dragging = false;
    float velocityY = 0;
    float dragStartContentY = 0;
    float dragStartPointerY = 0;
    float lastContentY = 0;
};

}  // namespace engine::ui
