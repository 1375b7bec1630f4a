#pragma once
// Recycled memory for tween objects. Every animation makes a new tween and a finished one is
// freed at the end of its pass, so the same few sizes are asked for and given back every frame;
// a free list per size serves them without a trip through the general heap, and hands back the
// block that was freed last, which is still in the cache.
//
// Blocks are placed so that the tween inside starts on a cache line: the pass reads the first
// line of every tween and one more of the typed ones. Memory taken by the pool stays with it
// for the life of the process (it is reused, never returned). Each thread keeps its own lists;
// a block freed on another thread than the one that took it simply joins that thread's list.
//
// Builds with AddressSanitizer pass every request to the general heap, so that a tween used
// after it was freed is still caught.

#include <cstddef>

namespace curbside {

class TweenPool {
public:
    static constexpr std::size_t LINE = 64;
    static constexpr std::size_t MAX_BLOCK = 512;  // larger requests go to the general heap

    // A block of `size` bytes whose byte `lineOffset` (the start of the tween inside it) lies on
    // a cache line. Never null (throws std::bad_alloc like operator new).
    static void* Allocate(std::size_t size, std::size_t lineOffset);
    // Gives back a block from Allocate with the same size and offset.
    static void Deallocate(void* block, std::size_t size, std::size_t lineOffset) noexcept;

    // False in builds that pass every request to the general heap.
    static bool Recycles();

    // The pool is not reset with the other statics: blocks of the previous run may still hold
    // tweens that handles keep alive, and its free blocks are as good for the next run.
    static void ResetStatics() {}

private:
    static std::size_t ClassOf(std::size_t size, std::size_t lineOffset);
    static void Refill(std::size_t sizeClass);
};

}  // namespace curbside
