#pragma once
// std::bit_cast where the standard library has it; the browser build's (Emscripten's libc++)
// does not yet, and gets the same from the compiler's builtin, which std::bit_cast is made of
// (usable in constant expressions too).

#include <bit>
#include <type_traits>

namespace engine {

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace engine
