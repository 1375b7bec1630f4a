#pragma once
// The allocator the engine makes its tweens with: std::allocate_shared puts the shared_ptr's
// count block and the tween in one block of the TweenPool, with the tween on a cache line.
//
//   auto tween = curbside::MakeTween<MyTween>(args...);  // instead of std::make_shared
//
// Tween is the type made; the allocator keeps it through rebinding, which is how it knows how
// far into the count block the tween sits.

#include "core/tween/TweenPool.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace curbside {

template <typename T, typename Tween = T>
class TweenAllocator {
public:
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = TweenAllocator<U, Tween>;
    };

    TweenAllocator() = default;
    template <typename U>
    TweenAllocator(const TweenAllocator<U, Tween>&) noexcept {}  // NOLINT(google-explicit-constructor)

    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(TweenPool::Allocate<sizeof(T), TweenOffset()>());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) {
            ::operator delete(p);  // clang builds without sized deallocation
            return;
        }
        TweenPool::Deallocate<sizeof(T), TweenOffset()>(p);
    }

    template <typename U>
    bool operator==(const TweenAllocator<U, Tween>&) const noexcept {
        return true;
    }

private:
    // The count block ends with the tween: what comes before it is the block's own header.
    static constexpr std::size_t TweenOffset() { return sizeof(T) > sizeof(Tween) ? sizeof(T) - sizeof(Tween) : 0; }
};

template <typename T, typename... Args>
std::shared_ptr<T> MakeTween(Args&&... args) {
    return std::allocate_shared<T>(TweenAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace curbside
