#pragma once
// Whether this build may start threads of its own. The browser build runs in one thread (a page
// gets worker threads only when it is served cross-origin isolated, which a plain static server
// does not do), so work that a desktop hands to a thread runs in place there.

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr bool THREADS_AVAILABLE = false;
#else
inline constexpr bool THREADS_AVAILABLE = true;
#endif

}  // namespace engine
