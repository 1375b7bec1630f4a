#include "core/tween/TweenPool.h"

#include "engine/Statics.h"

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

ENGINE_REGISTER_STATICS(TweenPool);

namespace {
constexpr std::size_t CLASS_COUNT = TweenPool::MAX_BLOCK / TweenPool::LINE;
constexpr std::size_t CHUNK_BYTES = 16 * 1024;
constexpr bool BYPASS = CURBSIDE_TWEEN_POOL_BYPASS != 0;

struct FreeSlot {
    FreeSlot* next;
};

// Slots of size class c are (c + 1) lines long and start on a line.
thread_local FreeSlot* freeSlots[CLASS_COUNT] = {};

std::size_t Lead(std::size_t lineOffset) {
    return (TweenPool::LINE - lineOffset % TweenPool::LINE) % TweenPool::LINE;
}
}  // namespace

bool TweenPool::Recycles() {
    return !BYPASS;
}

std::size_t TweenPool::ClassOf(std::size_t size, std::size_t lineOffset) {
    const std::size_t need = Lead(lineOffset) + size;
    if (BYPASS || size == 0 || need > MAX_BLOCK) return CLASS_COUNT;
    return (need - 1) / LINE;
}

void TweenPool::Refill(std::size_t sizeClass) {
    const std::size_t stride = (sizeClass + 1) * LINE;
    auto* chunk = static_cast<char*>(::operator new(CHUNK_BYTES, std::align_val_t{LINE}));
    // Pushed from the back, so that the first blocks handed out lie in address order.
    for (std::size_t slot = CHUNK_BYTES / stride; slot-- > 0;) {
        auto* free = reinterpret_cast<FreeSlot*>(chunk + slot * stride);
        free->next = freeSlots[sizeClass];
        freeSlots[sizeClass] = free;
    }
}

void* TweenPool::Allocate(std::size_t size, std::size_t lineOffset) {
    const std::size_t sizeClass = ClassOf(size, lineOffset);
    if (sizeClass == CLASS_COUNT) return ::operator new(size);
    if (!freeSlots[sizeClass]) Refill(sizeClass);
    FreeSlot* slot = freeSlots[sizeClass];
    freeSlots[sizeClass] = slot->next;
    return reinterpret_cast<char*>(slot) + Lead(lineOffset);
}

void TweenPool::Deallocate(void* block, std::size_t size, std::size_t lineOffset) noexcept {
    if (!block) return;
    const std::size_t sizeClass = ClassOf(size, lineOffset);
    if (sizeClass == CLASS_COUNT) {
        ::operator delete(block);
        return;
    }
    auto* slot = reinterpret_cast<FreeSlot*>(static_cast<char*>(block) - Lead(lineOffset));
    slot->next = freeSlots[sizeClass];
    freeSlots[sizeClass] = slot;
}

}  // namespace curbside
