#pragma once
// A whole text read as one number, as std::from_chars reads it: no leading space or '+', no hex
// prefix, every character used. The browser build's standard library (Emscripten's libc++) has
// no floating-point from_chars yet; there floats go through strtod on a copy, with the texts
// strtod takes and from_chars would not refused first.

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// The floating-point reading where the standard library lacks it (built everywhere, so that
// the desktop's tests check it too).
inline bool ParseDoubleWithStrtod(std::string_view text, double& out) {
    if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\r\f\vxXpP") != std::string_view::npos)
        return false;
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
}

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
#else
        double value = 0.0;
        if (!ParseDoubleWithStrtod(text, value)) return false;
        out = static_cast<T>(value);
        return true;
#endif
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

}  // namespace engine
