#include "engine/Object.h"

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextInstanceId = 1;
    std::size_t live = 0;
};
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

Object::Object() {
    auto& r = GetRegistry();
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
    auto& r = GetRegistry();
    r.slots[slot].object = nullptr;
    ++r.slots[slot].generation;
    r.freeSlots.push_back(slot);
    --r.live;
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
    auto& r = GetRegistry();
    if (slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return GetRegistry().live; }

}  // namespace engine
