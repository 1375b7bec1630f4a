/*
 * Brings up SDL's video, the window and its GL context in that order, and takes them down in
 * reverse. Each stage leaves its mark in a member, so Close can undo a half-finished Open as well
 * as a full one, and a repeated Close does nothing. Without a window the sizes read 0 and Swap has
 * no effect.
 */
#include "engine/platform/SdlGlWindow.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include "engine/Log.h"
#include "engine/StartupTrace.h"
#include "engine/render/OffscreenTarget.h"

#include <algorithm>

namespace engine::platform {

namespace {
constexpr int MAX_SIDE = 16384;
}

bool SdlGlWindow::Open(const Options& options, std::string& error) {
    // Whatever was open goes first, even if the new options are then refused.
    Close();
    if (options.width <= 0 || options.height <= 0 || options.width > MAX_SIDE || options.height > MAX_SIDE) {
        error =
            "a window of " + std::to_string(options.width) + " x " + std::to_string(options.height) + " cannot be made";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL counts the starts of a subsystem, so Close may quit video only once for each start that
    // succeeded here.
    videoStarted = true;
    StartupTrace::Mark("video started");
    // SDL reads these attributes while creating the window and context; set later they would not
    // reach this one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.openGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (!window) {
        // The reason is copied before Close, whose own SDL calls could replace it.
        error = std::string("SDL window: ") + SDL_GetError();
        Close();
        return false;
    }
    StartupTrace::Mark("window made");
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string(options.openGlEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context: " + SDL_GetError();
        Close();
        return false;
    }
    MakeCurrent();
    // The swap interval belongs to the current context, hence after MakeCurrent. A refusal does
    // not fail Open: the window works, only unpaced by the display.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::Info("[Window]: No vertical sync here ({0}).", SDL_GetError());
    Log::Info("[Window]: OpenGL {0} on {1}.", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void SdlGlWindow::Close() {
    // The context is deleted before the window it draws to, and both before the video subsystem
    // that owns them.
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
}

void SdlGlWindow::MakeCurrent() const {
    if (window && context) SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
}

void SdlGlWindow::Swap() const {
    if (window) SDL_GL_SwapWindow(window);
}

int SdlGlWindow::Width() const {
    int w = 0, h = 0;
    // Asked of SDL on each call rather than stored, so a resize or a full-screen change shows at
    // once.
    if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int SdlGlWindow::Height() const {
    int w = 0, h = 0;
    if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

// After a swap the back buffer's contents are undefined, so the picture has to be read first.
// Without a window the vector is emptied, leaving no earlier picture in it.
void SdlGlWindow::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    if (!window) {
        rgba.clear();
        return;
    }
    render::OffscreenTarget::Unbind();
    render::OffscreenTarget::ReadPixels(Width(), Height(), rgba);
}

}  // namespace engine::platform
