/*
 * Plays rumble requests on a game controller through SDL. Controller looks the device up on demand
 * and caches it, so HasVibrator, Vibrate and Cancel all follow controllers that come and go.
 * Nothing is opened before Init succeeds, and Shutdown returns to that state.
 */
#include "engine/audio/Vibrator.h"

#include "engine/Log.h"
#include "engine/Statics.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

ENGINE_REGISTER_STATICS(Vibrator);

bool Vibrator::Init() {
    if (initialised) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("[Vibration]: Game controllers are not available ({0}); vibration is off.", SDL_GetError());
        return false;
    }
    initialised = true;
    return true;
}

void Vibrator::Shutdown() {
    if (!initialised) return;
    // The controller is closed while its subsystem is still running.
    if (controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    controller = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    initialised = false;
}

void* Vibrator::Controller() {
    if (!initialised) return nullptr;
    auto* open = static_cast<SDL_GameController*>(controller);
    // A cached controller is reused while attached; once unplugged it is closed and the search
    // below starts afresh.
    if (open && SDL_GameControllerGetAttached(open)) return open;
    if (open) SDL_GameControllerClose(open);
    controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c)) return controller = c;
        if (c) SDL_GameControllerClose(c);
    }
    return nullptr;
}

bool Vibrator::HasVibrator() {
    return Controller() != nullptr;
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
    // Clamped while still 64 bits wide, so -5 becomes 1 instead of wrapping to a huge unsigned
    // time.
    const auto ms = static_cast<std::uint32_t>(std::clamp<std::int64_t>(milliseconds, 1, MAX_MILLISECONDS));
    // Counted before the controller lookup, so requests register without a device.
    ++requests;
    lastRequest = ms;
    if (auto* c = static_cast<SDL_GameController*>(Controller())) SDL_GameControllerRumble(c, 0xC000, 0xC000, ms);
}

void Vibrator::Cancel() {
    if (auto* c = static_cast<SDL_GameController*>(Controller())) SDL_GameControllerRumble(c, 0, 0, 0);
}

void Vibrator::ResetStatics() {
    Shutdown();
    requests = 0;
    lastRequest = 0;
}

}  // namespace engine
