#pragma once
// Recycled memory for tween objects. Every animation makes a new tween and a finished one is
// freed at the end of its pass, so the same few sizes are asked for and given back every frame;
// a free list per size serves them without a trip through the general heap, and hands back the
// block that was freed last, which is still in the cache.
//
// Every block starts on a cache line, and so does the tween in it: the pass reads the first
// line of every tween and one more of the typed ones. Memory taken by the pool stays with it
// for the life of the process (it is reused, never returned). Each thread keeps its own lists;
// a block freed on another thread than the one that took it simply joins that thread's list.
//
// Builds with AddressSanitizer pass every request to the general heap, so that a tween used
// after it was freed is still caught.

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CURBSIDE_TWEEN_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CURBSIDE_TWEEN_POOL_BYPASS 1
#endif
#endif
#ifndef CURBSIDE_TWEEN_POOL_BYPASS
#define CURBSIDE_TWEEN_POOL_BYPASS 0
#endif

namespace curbside {

class TweenPool {
public:
    static constexpr std::size_t LINE = 64;
    static constexpr std::size_t MAX_BLOCK = 512;  // larger requests go to the general heap

    // A block of size bytes that starts on a cache line. Never null (throws std::bad_alloc like
    // operator new). Where the size is known at compile time, which it is where a tween type is
    // made, taking a block comes down to a pop from one list.
    static void* Allocate(std::size_t size) {
        const std::size_t sizeClass = ClassOf(size);
        if (sizeClass == CLASS_COUNT) [[unlikely]]
            return ::operator new (size, std::align_val_t{LINE});
        FreeSlot* slot = freeSlots[sizeClass];
        if (!slot) [[unlikely]]
            slot = Refill(sizeClass);
        freeSlots[sizeClass] = slot->next;
        return slot;
    }
    // Gives back a block from Allocate with the same size.
    static void Deallocate(void* block, std::size_t size) noexcept {
        const std::size_t sizeClass = ClassOf(size);
        if (sizeClass == CLASS_COUNT) [[unlikely]] {
            ::operator delete (block, std::align_val_t{LINE});
            return;
        }
        auto* slot = static_cast<FreeSlot*>(block);
        slot->next = freeSlots[sizeClass];
        freeSlots[sizeClass] = slot;
    }

    // False in builds that pass every request to the general heap.
    static constexpr bool Recycles() { return !CURBSIDE_TWEEN_POOL_BYPASS; }

    // The pool is not reset with the other statics: blocks of the previous run may still hold
    // tweens that handles keep alive, and its free blocks are as good for the next run.
    static void ResetStatics() {}

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    static constexpr std::size_t CLASS_COUNT = MAX_BLOCK / LINE;

    // Slots of size class c are (c + 1) lines long; CLASS_COUNT means the general heap.
    static constexpr std::size_t ClassOf(std::size_t size) {
        if (!Recycles() || size == 0 || size > MAX_BLOCK) return CLASS_COUNT;
        return (size - 1) / LINE;
    }
    // Carves a new chunk into slots of the class and returns one of them.
    static FreeSlot* Refill(std::size_t sizeClass);

    static inline thread_local FreeSlot* freeSlots[CLASS_COUNT] = {};
};

}  // namespace curbside
