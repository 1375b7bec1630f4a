#include "engine/Input.h"


namespace engine {


void Input::QueuePointer(PointerEvent type, glm::vec2 screenPosition) { queue.push_back({type, screenPosition, 0}); }

void Input::QueueTap(glm::vec2 screenPosition) {
    queue.push_back({PointerEvent::Down, screenPosition, 0});
    queue.push_back({PointerEvent::Up, screenPosition, 1});
}

void Input::BeginFrame() {
    downThisFrame = upThisFrame = false;
    std::vector<Queued> later;
    for (auto& e : queue) {
        if (e.frameDelay > 0) {
            later.push_back({e.type, e.position, e.frameDelay - 1});
            continue;
        }
        pointer = e.position;
        if (e.type == PointerEvent::Down) {
            downThisFrame = true;
            held = true;
        } else if (e.type == PointerEvent::Up) {
            upThisFrame = true;
            held = false;
        }
    }
    queue.swap(later);
}

void Input::ResetStatics() {
    queue.clear();
    downThisFrame = upThisFrame = held = false;
    pointer = glm::vec2(0.0f);
}

}  // namespace engine
