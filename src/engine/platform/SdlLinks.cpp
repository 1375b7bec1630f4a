/*
 * Routes the engine's link requests to SDL_OpenURL, and turns a failure into a logged warning and
 * a false result.
 */
#include "engine/platform/SdlLinks.h"

#include "engine/Links.h"
#include "engine/Log.h"

#include <SDL.h>

namespace engine::platform {

void SdlLinks::Install() {
    Links::SetHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Warning("[Links]: the address could not be opened: {0}", SDL_GetError());
        return false;
    });
}

}  // namespace engine::platform
