#include "core/tween/TweenPool.h"

#include "engine/Statics.h"

#include <new>

namespace curbside {

ENGINE_REGISTER_STATICS(TweenPool);

namespace {
constexpr std::size_t CHUNK_BYTES = 16 * 1024;
}  // namespace

TweenPool::FreeSlot* TweenPool::Refill(std::size_t sizeClass) {
    const std::size_t stride = (sizeClass + 1) * LINE;
    auto* chunk = static_cast<char*>(::operator new (CHUNK_BYTES, std::align_val_t{LINE}));
    // Pushed from the back, so that the blocks are handed out in address order.
    for (std::size_t slot = CHUNK_BYTES / stride; slot-- > 0;) {
        auto* free = reinterpret_cast<FreeSlot*>(chunk + slot * stride);
        free->next = freeSlots[sizeClass];
        freeSlots[sizeClass] = free;
    }
    return freeSlots[sizeClass];
}

}  // namespace curbside
