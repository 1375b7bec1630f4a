#pragma once
// The shared handle to a tween (TweenCase::Ptr is TweenHandle<TweenCase>). The count lives in
// the tween itself and is a plain integer: tweens are made, stepped and ended on the main thread
// only, so taking and dropping a handle costs an increment, not an atomic operation, and making
// a tween costs one block from the tween pool and nothing else. The last handle dropped deletes
// the tween; a registered tween counts one more share, its list's, until the list frees its slot.
//
//   TweenHandle<MyTween> tween = curbside::MakeTween<MyTween>(args...);
//   TweenCase::Ptr any = tween;  // converts like a pointer
//
// Handles must not be passed to other threads.

#include <cstddef>
#include <type_traits>
#include <utility>

namespace curbside {

class Tween;

template <typename T>
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): handles stand in for pointers
    // Takes a share of a tween made with new (MakeTween does this).
    explicit TweenHandle(T* tween) : tween(tween) { Retain(); }
    TweenHandle(const TweenHandle& other) : tween(other.tween) { Retain(); }
    TweenHandle(TweenHandle&& other) noexcept : tween(std::exchange(other.tween, nullptr)) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> TweenHandle(const TweenHandle<U>& other)
        : tween(other.get()) {  // NOLINT(google-explicit-constructor)
        Retain();
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> TweenHandle(TweenHandle<U>&& other)
    noexcept : tween(other.release()) {}  // NOLINT(google-explicit-constructor)
    ~TweenHandle() { Drop(); }

    TweenHandle& operator=(const TweenHandle& other) {
        TweenHandle(other).swap(*this);
        return *this;
    }
    TweenHandle& operator=(TweenHandle&& other) noexcept {
        TweenHandle(std::move(other)).swap(*this);
        return *this;
    }
    TweenHandle& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    T* get() const { return tween; }
    T* operator->() const { return tween; }
    T& operator*() const { return *tween; }
    explicit operator bool() const { return tween != nullptr; }
    void reset() { TweenHandle().swap(*this); }
    void swap(TweenHandle& other) noexcept { std::swap(tween, other.tween); }
    // How many handles share the tween (0 for an empty handle).
    long use_count() const { return tween ? static_cast<long>(tween->HandleCount()) : 0; }

    // Gives up this handle's share without dropping it; for the converting move.
    T* release() { return std::exchange(tween, nullptr); }

    template <typename U>
    bool operator==(const TweenHandle<U>& other) const {
        return tween == other.get();
    }
    bool operator==(std::nullptr_t) const { return tween == nullptr; }

private:
    friend class Tween;
    // Takes over a share the tween already counts (the one a list holds while it is registered).
    struct AdoptShare {};
    TweenHandle(T* tween, AdoptShare) : tween(tween) {}

    void Retain() {
        if (tween) tween->RetainHandle();
    }
    void Drop() {
        if (tween) std::exchange(tween, nullptr)->ReleaseHandle();
    }

    T* tween = nullptr;
};

// Makes a tween in the tween pool and returns the first handle to it.
template <typename T, typename... Args>
TweenHandle<T> MakeTween(Args&&... args) {
    return TweenHandle<T>(new T(std::forward<Args>(args)...));
}

}  // namespace curbside
