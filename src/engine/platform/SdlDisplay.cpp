#include "engine/platform/Display.h"

#include <SDL.h>

namespace engine::platform {

std::optional<int> Display::RefreshRate() {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0) return std::nullopt;
    return mode.refresh_rate;
}

void Display::KeepAwake(bool awake) {
    // A desktop has no sleep timeout of its own to set: the screen saver is held off while the
    // game asks for it and left to the system otherwise.
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace engine::platform
