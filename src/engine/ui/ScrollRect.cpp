/*
 * Scrolls content vertically by changing its anchored position. Measure reads content and viewport
 * into a Span, with y growing upwards, and BoundsOffset turns that into the correction the content
 * needs. A drag places the content from the points recorded at its start, while LateUpdate
 * measures its speed; once the drag ends, LateUpdate spends that speed on coasting or springing
 * back. lastContentY carries the position from frame to frame, for both the speed and the change
 * callback.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr float STOP_SPEED = 1.0f;  // reference units a second; slower counts as stopped

// Where the content and the viewport lie, vertically, in the content's parent's units.
struct Span {
    float contentMin = 0, contentMax = 0, viewMin = 0, viewMax = 0;
    float hidden() const { return std::max((contentMax - contentMin) - (viewMax - viewMin), 0.0f); }
};

// How far the content must move to sit inside its bounds (0 when it does). Content shorter than
// the viewport keeps to the top.
float BoundsOffset(const Span& s) {
    if (s.contentMax - s.contentMin <= s.viewMax - s.viewMin) return s.viewMax - s.contentMax;
    // With a view of 0..100, content at -250..50 leaves a gap at the top and gets +50; content at
    // 20..320 leaves one at the bottom and gets -20.
    if (s.contentMax < s.viewMax) return s.viewMax - s.contentMax;
    if (s.contentMin > s.viewMin) return s.viewMin - s.contentMin;
    return 0.0f;
}

// Pulling past the edge moves the content less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0.0f;
    // The result keeps the sign of overStretch and stays below viewSize however far the pull goes.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring reaching target in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; snapping there prevents
    // oscillation.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

bool Measure(const ScrollRect& scroll, Span& span) {
    RectTransform* content = scroll.content;
    RectTransform* view = scroll.viewport ? scroll.viewport : scroll.GetComponent<RectTransform>();
    RectTransform* parent = content ? content->ParentRect() : nullptr;
    if (!content || !view || !parent) return false;
    content->RecomputeNow();
    // When the view is the content's parent, recomputing the content has already refreshed it.
    if (view != parent) view->RecomputeNow();
    const UiRect local = content->LocalRect();
    span.contentMin = local.min.y;
    span.contentMax = local.max.y;
    const UiRect viewWorld = view->WorldRect();
    // The world rectangle is in pixels, so it is converted to the units LocalRect uses before the
    // two are compared.
    span.viewMin = parent->ScreenToLocal(viewWorld.min).y;
    span.viewMax = parent->ScreenToLocal(viewWorld.max).y;
    return true;
}

void MoveContent(RectTransform& content, float delta) {
    if (delta == 0.0f) return;
    content.SetAnchoredPosition(content.anchoredPosition() + glm::vec2(0.0f, delta));
}
}  // namespace

float ScrollRect::verticalNormalizedPosition() const {
    Span s;
    // Content that fits, or can't be measured, counts as being at the top.
    if (!Measure(*this, s) || s.hidden() <= 0) return 1.0f;
    return std::clamp((s.viewMin - s.contentMin) / s.hidden(), 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Span s;
    if (!std::isfinite(value) || !Measure(*this, s)) return;
    // With 300 units of content in a view of 100, hidden is 200: value 1 puts the content's bottom
    // 200 below the view's, value 0 level with it.
    const float target = s.viewMin - std::clamp(value, 0.0f, 1.0f) * s.hidden();
    MoveContent(*content, target - s.contentMin);
    velocityY = 0;
    // Keeps LateUpdate from reporting this same move a second time.
    lastContentY = content->anchoredPosition().y;
    if (onValueChanged) onValueChanged(verticalNormalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* parent = content ? content->ParentRect() : nullptr;
    if (!vertical || !parent) return;
    dragging = true;
    velocityY = 0;
    dragStartContentY = content->anchoredPosition().y;
    dragStartPointerY = parent->ScreenToLocal(data.pressPosition).y;  // the finger's whole way, threshold included
}

// The content follows the finger; past its bounds an elastic view gives way ever less, a clamped
// one not at all.
void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* parent = content ? content->ParentRect() : nullptr;
    if (!dragging || !parent) return;
    // Worked out from the start of the drag, not the last event, so edge corrections don't build
    // up.
    const float wanted = dragStartContentY + parent->ScreenToLocal(data.position).y - dragStartPointerY;
    MoveContent(*content, wanted - content->anchoredPosition().y);
    Span s;
    if (!Measure(*this, s)) return;
    const float offset = BoundsOffset(s);
    if (offset == 0.0f) return;
    // Both cases return to the edge first; the elastic one then adds a shortened overshoot, about
    // 35 units for a pull of 100 in a view of 100.
    if (movementType == MovementType::Clamped)
        MoveContent(*content, offset);
    else
        MoveContent(*content, offset + RubberDelta(-offset, s.viewMax - s.viewMin));
}

void ScrollRect::OnEndDrag(const PointerEventData& /*data*/) {
    dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    Span s;
    if (!Measure(*this, s)) return;
    const float y = content->anchoredPosition().y;
    if (!dragging && dt > 0) {
        const float offset = BoundsOffset(s);
        if (offset != 0.0f && movementType == MovementType::Elastic) {
            // The spring starts with the speed left from the drag or coasting, so motion stays
            // continuous across the edge.
            MoveContent(*content, SmoothDamp(y, y + offset, velocityY, elasticity, dt) - y);
        } else if (offset != 0.0f) {
            MoveContent(*content, offset);
            velocityY = 0;
        } else if (inertia && velocityY != 0.0f) {
            // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed
            // of 1000 is 135 after one second.
            velocityY *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            if (std::abs(velocityY) < STOP_SPEED) velocityY = 0;
            MoveContent(*content, velocityY * dt);
            // Coasting may have just crossed the edge, so the span is measured again.
            if (movementType == MovementType::Clamped && Measure(*this, s)) {
                const float back = BoundsOffset(s);
                if (back != 0.0f) {
                    MoveContent(*content, back);
                    velocityY = 0;
                }
            }
        } else {
            velocityY = 0;
        }
    }
    const float now = content->anchoredPosition().y;
    if (dragging && inertia && dt > 0) {
        const float measured = (now - lastContentY) / dt;
        // Smooths out uneven pointer movement: a 0.02 s frame closes a fifth of the difference,
        // and the cap at 1 prevents overshooting on frames longer than 0.1 s.
        velocityY += (measured - velocityY) * std::min(dt * 10.0f, 1.0f);
    }
    if (now != lastContentY && onValueChanged) {
        lastContentY = now;
        onValueChanged(verticalNormalizedPosition());
    }
    lastContentY = now;
}

}  // namespace engine::ui
