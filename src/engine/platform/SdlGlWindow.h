#pragma once
// The desktop window and its OpenGL 3.3 core context, through SDL2: the only place the
// renderer's side of the engine touches SDL (a browser build puts a canvas in its place).
//
//   SdlGlWindow window;
//   if (!window.Open({.width = 540, .height = 960, .hidden = true}, error)) ...
//   renderer.Initialise(error);                 // the context is current after Open
//   each frame: Screen::SetSize(window.Width(), window.Height());
//               renderer.Render(*Camera::main(), window.Width(), window.Height());
//               window.Swap();
//
// Open calls SDL_InitSubSystem(SDL_INIT_VIDEO) and Close quits it again, so audio or input set
// up elsewhere keep their own subsystems. Under SDL_VIDEODRIVER=offscreen a hidden window
// renders through EGL without any display.

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine::platform {

class SdlGlWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool hidden = false;  // tests and screenshots
        bool resizable = true;
        bool vsync = true;
        // An OpenGL ES 3.0 context instead of desktop 3.3 core: what a browser's WebGL 2 offers,
        // for checking that the renderer keeps within it.
        bool openGlEs = false;
        std::string title = "Curbside";
    };

    SdlGlWindow() = default;
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;
    ~SdlGlWindow() { Close(); }

    // Creates the window and a GL 3.3 core (or ES 3.0) context, made current; false with SDL's
    // reason.
    bool Open(const Options& options, std::string& error);
    void Close();
    bool IsOpen() const { return window != nullptr; }

    void MakeCurrent() const;
    void Swap() const;
    // The drawable's size in pixels (on a high-density screen more than the window's points).
    int Width() const;
    int Height() const;
    // The back buffer's pixels as last drawn, RGBA8, top row first; call before Swap.
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;
    // For the event loop (window id, focus, full screen).
    SDL_Window* Handle() const { return window; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;  // SDL_GLContext
    bool videoStarted = false;
};

}  // namespace engine::platform
