/*
 * Takes a registry slot for each object when it is built and gives it back when it is destroyed,
 * reusing the most recently freed slot first.
 */
#include "engine/Object.h"

namespace engine {

Object::Object() {
    auto& r = registry;
    if (r.freeSlots.empty()) {
        r.slots.push_back({});
        slot = static_cast<std::uint32_t>(r.slots.size() - 1);
    } else {
        slot = r.freeSlots.back();
        r.freeSlots.pop_back();
    }
    r.slots[slot].object = this;
    generation = r.slots[slot].generation;
    instanceId = r.nextInstanceId++;
    ++r.live;
}

Object::~Object() {
    auto& r = registry;
    r.slots[slot].object = nullptr;
    // A handle to slot 5, generation 1 stops resolving once this makes it 2, even after a new
    // object moves into slot 5.
    ++r.slots[slot].generation;
    r.freeSlots.push_back(slot);
    --r.live;
}

}  // namespace engine
