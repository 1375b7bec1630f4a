#pragma once
// Base of every engine object (game objects and components). Each live object holds a slot in a
// registry; a slot's generation changes when its object is freed, which is how weak handles tell
// a destroyed object from a live one.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct ObjectRegistry {
    std::vector<ObjectSlot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextInstanceId = 1;
    std::size_t live = 0;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t SlotIndex() const { return slot; }
    std::uint32_t Generation() const { return generation; }
    // Unique for the life of the process; never reused.
    std::uint64_t InstanceId() const { return instanceId; }

    // Looks a slot up: the object if that generation still lives there, else null. Inline:
    // tweens check their targets through it on every step.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= registry.slots.size()) return nullptr;
        const Slot& s = registry.slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static std::size_t LiveCount() { return registry.live; }

private:
    using Slot = detail::ObjectSlot;
    static inline detail::ObjectRegistry registry;

    std::uint32_t slot;
    std::uint32_t generation;
    std::uint64_t instanceId;
};

}  // namespace engine
