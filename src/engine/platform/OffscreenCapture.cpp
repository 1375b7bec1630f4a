/*
 * Builds a temporary hidden window, renderer and UI renderer, draws one picture to a file and lets
 * scope exit tear them down, also on the early failure returns.
 */
#include "engine/platform/OffscreenCapture.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/platform/SdlGlWindow.h"
#include "engine/render/Renderer3D.h"
#include "engine/render/UiRenderer.h"

#include <SDL.h>

namespace engine::platform {

bool OffscreenCapture::RenderToPng(const std::filesystem::path& path, int width, int height, bool colourMarks,
                                   std::string& error) {
    // A caller's own context stays current afterwards.
    SDL_Window* callerWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext callerContext = SDL_GL_GetCurrentContext();
    // Declared before the window and renderers, so it is destroyed after them and the caller's
    // context becomes current last. With no earlier context it does nothing.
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
    // Declared after the window, so both renderers are destroyed while the window still exists.
    render::Renderer3D renderer;
    render::UiRenderer ui;
    if (!renderer.Initialise(error) || !ui.Initialise(error)) return false;
    renderer.SetColourMarks(colourMarks);
    renderer.SetOverlay([&ui, &renderer](int w, int h) { ui.Render(w, h, &renderer); });
    Screen::SetSize(width, height);
    return renderer.RenderToPng(nullptr, path, width, height, error);
}

}  // namespace engine::platform
