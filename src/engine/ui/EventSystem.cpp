/*
 * Turns polled mouse and touch input into pointer events on UI components. ProcessInput first
 * advances the held press, then looks for a new one if none is active. A press begins at the
 * topmost graphic hit, remembers its handlers, and may turn into a drag before it ends in a
 * release, a click or an end of drag. The hit test reads UiSystem's entries, so callers refresh
 * them first. All state is file-level and shared by the static methods.
 */
#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Statics.h"
#include "engine/Weak.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include <glm/geometric.hpp>

namespace engine::ui {

namespace {

constexpr int MOUSE = -1;

// The press being held: who was told of it, so that the release and the drag reach the same
// components even when the pointer has moved off them. Weak handles: a handler may destroy
// itself or its page in the middle of a press.
struct Press {
    bool active = false;
    int pointerId = MOUSE;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    // Taken from the hit entry when the press begins and kept for its whole length, so the drag
    // threshold doesn't shift under a held press.
    float pixelsPerUnit = 1.0f;
    bool dragging = false;
    Weak<GameObject> pressed;
    Weak<Component> down, up, click, drag;
};

bool enabled = true;
bool pressTaken = false;
Press press;

// Walks from the object to the root and returns the first active component implementing Handler.
// Disabled ones are passed over, so a handler further up can receive the event instead.
template <typename Handler>
Component* FindHandler(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& owned : t->gameObject()->Components()) {
            Behaviour* b = owned->AsBehaviour();
            if (b && b->isActiveAndEnabled() && dynamic_cast<Handler*>(b)) return b;
        }
    }
    return nullptr;
}

// Checked again before each call, because the component may have been destroyed or disabled since
// the press began; null then means the event is dropped.
template <typename Handler>
Handler* Live(const Weak<Component>& handle) {
    Component* c = handle.Get();
    Behaviour* b = c ? c->AsBehaviour() : nullptr;
    return b && b->isActiveAndEnabled() ? dynamic_cast<Handler*>(b) : nullptr;
}

// The delta is measured from press.lastPosition, so build the data before that is updated.
PointerEventData EventData(glm::vec2 position) {
    PointerEventData data;
    data.position = position;
    data.pressPosition = press.pressPosition;
    data.delta = position - press.lastPosition;
    data.pressed = press.pressed.Get();
    data.pointerId = press.pointerId;
    data.dragging = press.dragging;
    return data;
}

// Searches from the last entry back, so later entries win where graphics overlap. The result
// points into UiSystem's list: use it before another refresh or any handler can change that list.
const UiSystem::Entry* HitEntry(glm::vec2 point) {
    const auto& entries = UiSystem::Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->hittable) continue;
        if (it->clipped && !it->clip.Contains(point)) continue;
        if (it->graphic->HitTest(point, it->rect)) return &*it;
    }
    return nullptr;
}

void BeginPress(glm::vec2 position, int pointerId) {
    if (!enabled) return;
    UiSystem::Refresh();
    const UiSystem::Entry* hit = HitEntry(position);
    if (!hit) return;
    // Set even when no handler is found: a plain graphic still takes the press.
    pressTaken = true;
    GameObject* object = hit->graphic->gameObject();
    press = Press{};
    press.active = true;
    press.pointerId = pointerId;
    press.pressPosition = press.lastPosition = position;
    press.pixelsPerUnit = hit->scale > 0 ? hit->scale : 1.0f;
    press.pressed = object;
    press.down = FindHandler<IPointerDownHandler>(object);
    press.up = FindHandler<IPointerUpHandler>(object);
    press.click = FindHandler<IPointerClickHandler>(object);
    press.drag = FindHandler<IDragHandler>(object);
    // Called last, once the press is fully recorded, since the handler may change the UI or end
    // the press.
    if (auto* h = Live<IPointerDownHandler>(press.down)) h->OnPointerDown(EventData(position));
}

// Past the threshold the press becomes a drag when something above it scrolls: the press is
// let go visually and no click will follow.
void MovePress(glm::vec2 position) {
    if (position == press.lastPosition) return;
    // The threshold is in reference units: at 2 pixels per unit the pointer must travel more than
    // twice DRAG_THRESHOLD pixels.
    if (!press.dragging && press.drag.IsAlive() &&
        glm::distance(position, press.pressPosition) > EventSystem::DRAG_THRESHOLD * press.pixelsPerUnit) {
        press.dragging = true;
        if (auto* h = Live<IPointerUpHandler>(press.up)) h->OnPointerUp(EventData(position));
        // The release has just been sent, so forgetting the handler keeps EndPress from sending it
        // twice.
        press.up.Reset();
        press.click.Reset();
        if (auto* h = Live<IDragHandler>(press.drag)) h->OnBeginDrag(EventData(position));
    }
    if (press.dragging)
        if (auto* h = Live<IDragHandler>(press.drag)) h->OnDrag(EventData(position));
    press.lastPosition = position;
}

void EndPress(glm::vec2 position, bool canceled) {
    if (!press.active) return;
    // Applies the final movement first, so a quick flick past the threshold ends as a drag and not
    // as a click. It also leaves the delta in the data below at zero.
    MovePress(position);
    const PointerEventData data = EventData(position);
    // The press is cleared before any handler runs, so one that switches the event system off
    // cannot end the same press again.
    const Press ended = press;
    press = Press{};
    if (auto* h = Live<IPointerUpHandler>(ended.up)) h->OnPointerUp(data);
    if (ended.dragging) {
        if (auto* h = Live<IDragHandler>(ended.drag)) h->OnEndDrag(data);
        return;
    }
    if (canceled || !enabled || !ended.click.IsAlive()) return;
    // The release handler may have changed the UI, so the hit test needs fresh entries.
    UiSystem::Refresh();
    const UiSystem::Entry* hit = HitEntry(position);
    // Compares click handlers, not graphics: pressing a button's label and releasing on its icon
    // still counts as a click.
    if (!hit || FindHandler<IPointerClickHandler>(hit->graphic->gameObject()) != ended.click.Get()) return;
    if (auto* h = Live<IPointerClickHandler>(ended.click)) h->OnPointerClick(data);
}

// When this returns false, found may hold some other finger's touch and must not be used.
bool FindTouch(int fingerId, Touch& found) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        found = Input::GetTouch(i);
        if (found.fingerId == fingerId) return true;
    }
    return false;
}

void FollowMouse() {
    // A button that is simply no longer held also ends the press, even without a release reported
    // this frame.
    if (Input::GetMouseButtonUp() || !Input::GetMouseButton())
        EndPress(Input::mousePosition(), false);
    else
        MovePress(Input::mousePosition());
}

void FollowTouch() {
    Touch touch;
    // A finger missing from the list is treated as canceled at its last known position, giving a
    // release but no click.
    if (!FindTouch(press.pointerId, touch)) {
        EndPress(press.lastPosition, true);
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        EndPress(touch.position, touch.phase == TouchPhase::Canceled);
    } else {
        MovePress(touch.position);
    }
}

// The mouse and the fingers share one press at a time; a window back-end may report the same
// finger as both, and the first to go down keeps it.
void StartNewPress() {
    glm::vec2 position;
    if (Input::GetMouseButtonDown()) {
        if (Input::GetPrimaryPointerDown(position)) BeginPress(position, MOUSE);
        // Returns even if the press hit nothing, so touches are not examined in a frame with a
        // mouse press.
        return;
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            BeginPress(touch.position, touch.fingerId);
            return;
        }
    }
}

}  // namespace

ENGINE_REGISTER_STATICS(EventSystem);

void EventSystem::ProcessInput() {
    pressTaken = false;
    if (!enabled) return;
    if (press.active) {
        if (press.pointerId == MOUSE)
            FollowMouse();
        else
            FollowTouch();
    }
    // Tested again rather than in an else, so a press that ended above can be followed by a new
    // one in the same frame.
    if (!press.active) StartNewPress();
}

Graphic* EventSystem::RaycastTop(glm::vec2 screenPoint) {
    if (!enabled) return nullptr;
    UiSystem::Refresh();
    const UiSystem::Entry* hit = HitEntry(screenPoint);
    return hit ? hit->graphic : nullptr;
}

bool EventSystem::IsPointerOverUI(glm::vec2 screenPoint) {
    return RaycastTop(screenPoint) != nullptr;
}

bool EventSystem::PressTakenThisFrame() {
    return pressTaken;
}

GameObject* EventSystem::CurrentPressed() {
    return press.active ? press.pressed.Get() : nullptr;
}

// Switched off in the middle of a press, the press ends without a click.
void EventSystem::SetEnabled(bool on) {
    if (enabled == on) return;
    // Changed before EndPress runs, so handlers called from there already see the system as off.
    enabled = on;
    if (!on) {
        if (press.active) EndPress(press.lastPosition, true);
        pressTaken = false;
    }
}

bool EventSystem::Enabled() {
    return enabled;
}

// Drops a held press silently, without telling its handlers.
void EventSystem::ResetStatics() {
    enabled = true;
    pressTaken = false;
    press = Press{};
}

}  // namespace engine::ui
