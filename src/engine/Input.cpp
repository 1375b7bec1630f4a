/*
 * Collects pointer, touch and text events as they arrive and turns them into state that stays
 * fixed for a frame. The Queue methods only append; BeginFrame applies the queues, and the getters
 * read the result. Events that would hide a press or a touch's start or end within one frame stay
 * queued for a later one, so even quick input can be seen by code that polls once a frame. The
 * screen's usable area is computed here as well, from cleaned insets.
 */
#include "engine/Input.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An ended touch stays listed for the frame in which it ended, and AgeTouches removes it at the
// start of the next.
bool IsEnd(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Bounds a queue that grows when frames stop being run. When it is full the newest event is lost
// and the older ones keep their order.
template <typename Event>
bool Enqueue(std::vector<Event>& q, const Event& e) {
    if (q.size() >= Input::MAX_QUEUED) {
        Log::Warning("[Input]: The input queue is full; an event was dropped.");
        return false;
    }
    q.push_back(e);
    return true;
}
// NaN, infinity and negative values become 0, so the arithmetic in safeArea needs no checks of its
// own.
float CleanInset(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}
}  // namespace

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    safeInsets = {CleanInset(left), CleanInset(bottom), CleanInset(right), CleanInset(top)};
}

// Insets wider than the screen leave an empty area at the clamped edge rather than a negative one.
glm::vec4 Screen::safeArea() {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const float x = std::min(safeInsets.x, w), y = std::min(safeInsets.y, h);
    // With a width of 100, a left inset of 120 and a right inset of 10, x is 100, right is max(90,
    // 100) = 100 and the area's width is 0.
    const float right = std::max(w - safeInsets.z, x), top = std::max(h - safeInsets.w, y);
    return {x, y, right - x, top - y};
}

void Input::QueuePointer(PointerEvent type, glm::vec2 screenPosition) {
    Enqueue(queue, {type, screenPosition, 0});
}

void Input::QueueTap(glm::vec2 screenPosition) {
    // Room for both halves or neither: a press queued without its release would leave the pointer
    // held.
    if (queue.size() + 2 > MAX_QUEUED) {
        Log::Warning("[Input]: The input queue is full; a tap was dropped.");
        return;
    }
    queue.push_back({PointerEvent::Down, screenPosition, 0});
    // The delay of 1 is used up by the BeginFrame that applies the press, so the release comes one
    // frame later.
    queue.push_back({PointerEvent::Up, screenPosition, 1});
}

void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 screenPosition) {
    Enqueue(touchQueue, {fingerId, phase, screenPosition});
}

void Input::QueueText(std::string_view text) {
    // The text is taken whole or not at all, so the limit never cuts it in the middle of a
    // multi-byte character.
    if (typedQueue.size() + text.size() > MAX_QUEUED) {
        Log::Warning("[Input]: The typed-text queue is full; typed text was dropped.");
        return;
    }
    typedQueue.append(text);
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Error("[Input]: Touch {0} is out of range; there are {1}.", index, touchCount());
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetPrimaryPointerDown(glm::vec2& screenPosition) {
    if (downThisFrame) {
        screenPosition = downPosition;
        return true;
    }
    // Only the first touch in the list counts, so a second finger landing while the first is down
    // is no primary press.
    if (!touches.empty() && touches.front().phase == TouchPhase::Began) {
        screenPosition = touches.front().position;
        return true;
    }
    return false;
}

// Touches must age before new events apply. In the other order, a touch begun now would turn
// Stationary, and one ended now would vanish, before anyone saw it.
void Input::BeginFrame() {
    ApplyPointerQueue();
    AgeTouches();
    ApplyTouchQueue();
    typedThisFrame = std::move(typedQueue);
    // A moved-from string may hold anything, so it is cleared explicitly.
    typedQueue.clear();
}

// Events not yet due wait without holding others back (a tap's release waits one frame while
// a move queued after it still applies); an event held back by the one-press rule holds back
// everything after it.
void Input::ApplyPointerQueue() {
    // These two flags last one frame, while held and pointer carry over. Waiting events are packed
    // to the front of the queue in place, which works because kept never passes i.
    downThisFrame = upThisFrame = false;
    std::size_t kept = 0;
    bool heldBack = false;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Queued e = queue[i];
        if (e.frameDelay > 0) {
            --e.frameDelay;
            queue[kept++] = e;
            continue;
        }
        // For two taps queued together, the first frame applies the first press, the second frame
        // its release and the second press, and the third frame the last release.
        if (heldBack || (downThisFrame && e.type != PointerEvent::Move)) {
            heldBack = true;
            queue[kept++] = e;
            continue;
        }
        pointer = e.position;
        if (e.type == PointerEvent::Down) {
            downThisFrame = true;
            held = true;
            downPosition = e.position;
        } else if (e.type == PointerEvent::Up) {
            upThisFrame = true;
            held = false;
        }
    }
    queue.resize(kept);
}

void Input::AgeTouches() {
    std::erase_if(touches, [](const Touch& t) { return IsEnd(t.phase); });
    // A finger that sends nothing this frame is still down and reads as Stationary; queued events
    // may change that next.
    for (Touch& t : touches) t.phase = TouchPhase::Stationary;
}

void Input::ApplyTouchQueue() {
    // The list holds only for this pass. Once one event of a finger waits, its later ones wait
    // too, which keeps their order without delaying other fingers.
    heldBackFingers.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touchQueue.size(); ++i) {
        const QueuedTouch e = touchQueue[i];
        const bool fingerWaits =
            std::find(heldBackFingers.begin(), heldBackFingers.end(), e.fingerId) != heldBackFingers.end();
        if (fingerWaits || ApplyTouch(e) == Outcome::HeldBack) {
            if (!fingerWaits) heldBackFingers.push_back(e.fingerId);
            touchQueue[kept++] = e;
        }
    }
    touchQueue.resize(kept);
}

// The pointer is good only until touches grows or shrinks.
Touch* Input::FindTouch(int fingerId) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

// One change of state per finger and frame: a touch that began this frame ends in the next,
// and a finger that ended this frame begins again in the next.
Input::Outcome Input::ApplyTouch(const QueuedTouch& e) {
    Touch* t = FindTouch(e.fingerId);
    switch (e.phase) {
        case TouchPhase::Began:
            // Began, Ended, Began from one finger in a single batch take three frames: the start,
            // the end, then the new start once the ended touch has been removed.
            if (t && (t->phase == TouchPhase::Began || IsEnd(t->phase))) return Outcome::HeldBack;
            if (t) {  // its end never came: take it as a new touch
                *t = {e.fingerId, e.position, TouchPhase::Began};
                return Outcome::Applied;
            }
            // The later moves and end of a refused finger find no touch and are dropped as well.
            if (touches.size() >= static_cast<std::size_t>(MAX_TOUCHES)) return Outcome::Dropped;
            touches.push_back({e.fingerId, e.position, TouchPhase::Began});
            return Outcome::Applied;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!t) return Outcome::Dropped;
            if (IsEnd(t->phase)) return Outcome::HeldBack;
            // A touch that began this frame keeps its Began phase and only takes the new position,
            // so its start is not lost.
            if (e.phase == TouchPhase::Moved && t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            t->position = e.position;
            return Outcome::Applied;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!t || IsEnd(t->phase)) return Outcome::Dropped;
            if (t->phase == TouchPhase::Began) return Outcome::HeldBack;
            t->phase = e.phase;
            t->position = e.position;
            return Outcome::Applied;
    }
    return Outcome::Dropped;
}

void Input::ResetStatics() {
    queue.clear();
    downThisFrame = upThisFrame = held = false;
    pointer = glm::vec2(0.0f);
    downPosition = glm::vec2(0.0f);
    touchQueue.clear();
    touches.clear();
    heldBackFingers.clear();
    typedQueue.clear();
    typedThisFrame.clear();
}

}  // namespace engine
