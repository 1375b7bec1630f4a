#include "engine/audio/Vibrator.h"

#include "engine/Log.h"
#include "engine/Statics.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace engine {

ENGINE_REGISTER_STATICS(Vibrator);

// clang-format off
EM_JS(int, curbside_can_vibrate, (), {
    return typeof navigator.vibrate === 'function' ? 1 : 0;
});
EM_JS(void, curbside_vibrate, (int ms), {
    try { navigator.vibrate(ms); } catch (e) {}
});
// clang-format on

// In a browser the phone's own motor, through the page's vibration call (desktop browsers and
// some phones have none: then every request is a silent no-op, as without a game controller).
bool Vibrator::Init() {
    initialised = curbside_can_vibrate() != 0;
    if (!initialised) Log::Info("[Vibration]: this browser cannot vibrate; vibration is off.");
    return initialised;
}

void Vibrator::Shutdown() {
    if (initialised) curbside_vibrate(0);
    initialised = false;
}

bool Vibrator::HasVibrator() {
    return initialised;
}

void* Vibrator::Controller() {
    return nullptr;
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
    ++requests;
    lastRequest = std::clamp<std::int64_t>(milliseconds, 1, MAX_MILLISECONDS);
    if (initialised) curbside_vibrate(static_cast<int>(lastRequest));
}

void Vibrator::Cancel() {
    if (initialised) curbside_vibrate(0);
}

void Vibrator::ResetStatics() {
    Shutdown();
    requests = 0;
    lastRequest = 0;
    controller = nullptr;
}

}  // namespace engine
