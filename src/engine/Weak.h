#pragma once
// A handle to an engine object that may be destroyed while referenced: it holds the object's
// registry slot and generation, and answers null once the object is gone.

#include "engine/Object.h"

#include <cstdint>

namespace engine {

template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
        if (object) {
            slot = object->SlotIndex();
            generation = object->Generation();
        }
    }

    // The object, or null when it was never set or has been destroyed.
    T* Get() const {
        if (generation == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(slot, generation));
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    void Reset() { slot = 0, generation = 0; }
    bool operator==(const Weak& other) const { return slot == other.slot && generation == other.generation; }

private:
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
};

}  // namespace engine
