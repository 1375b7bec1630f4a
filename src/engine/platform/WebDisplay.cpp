#include "engine/platform/Display.h"

#include <emscripten/emscripten.h>

namespace engine::platform {

// clang-format off
EM_JS(void, curbside_keep_awake, (int awake), {
    if (!navigator.wakeLock) return;  // not offered (older browsers, an insecure page)
    if (awake) {
        if (Module.curbsideWakeLock) return;
        navigator.wakeLock.request('screen').then(function(lock) {
            Module.curbsideWakeLock = lock;
            lock.addEventListener('release', function() { Module.curbsideWakeLock = null; });
        }).catch(function() {});
    } else if (Module.curbsideWakeLock) {
        Module.curbsideWakeLock.release();
        Module.curbsideWakeLock = null;
    }
});
// clang-format on

std::optional<int> Display::RefreshRate() {
    return std::nullopt;  // the page's frames follow requestAnimationFrame
}

void Display::KeepAwake(bool awake) {
    curbside_keep_awake(awake ? 1 : 0);
}

}  // namespace engine::platform
