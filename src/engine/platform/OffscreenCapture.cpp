/*
 * Draws one frame into an offscreen framebuffer and saves it as a PNG, using a hidden window only
 * for its GL context. The renderers, the framebuffer and the pixel read all depend on that
 * context, so the window is opened first. Each failure returns false, and the locals' destructors
 * do the cleaning up.
 */
#include "engine/platform/OffscreenCapture.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/platform/SdlGlWindow.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer3D.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::platform {

bool OffscreenCapture::RenderToPng(const std::filesystem::path& path, int width, int height, bool colourMarks,
                                   std::string& error) {
    // A caller's own context stays current afterwards.
    SDL_Window* callerWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext callerContext = SDL_GL_GetCurrentContext();
    // Declared before the window so that it is destroyed after it: locals go in reverse order, so
    // target, ui and renderer are destroyed while the window still exists, then the window, and
    // only then is the caller's context made current.
    struct Restore {
        SDL_Window* window;
        SDL_GLContext context;
        ~Restore() {
            if (window && context) SDL_GL_MakeCurrent(window, context);
        }
    } restore{callerWindow, callerContext};
    SdlGlWindow window;
    SdlGlWindow::Options options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    if (!window.Open(options, error)) return false;
    render::Renderer3D renderer;
    render::UiRenderer ui;
    if (!renderer.Initialise(error) || !ui.Initialise(error)) return false;
    renderer.SetColourMarks(colourMarks);
    Screen::SetSize(width, height);
    const Camera* camera = Camera::main();
    if (!camera) {
        error = "there is no main camera to render";
        return false;
    }
    if (width <= 0 || height <= 0 || width > render::Screenshot::MAX_SIDE || height > render::Screenshot::MAX_SIDE) {
        error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " cannot be made";
        return false;
    }
    // The frame as the window draws it (the world left out under a full-screen page).
    render::OffscreenTarget target;
    if (!target.Bind(width, height)) {
        error = "the scene cannot be rendered (no framebuffer of that size)";
        return false;
    }
    ui.RenderFrame(renderer, camera, width, height);
    std::vector<std::uint8_t> rgba;
    // Read while the target is still bound; rgba is a copy in memory, so the PNG is written
    // without the framebuffer.
    render::OffscreenTarget::ReadPixels(width, height, rgba);
    render::OffscreenTarget::Unbind();
    return render::Screenshot::WritePng(path, width, height, rgba, error);
}

}  // namespace engine::platform
