#pragma once
// The desktop game's window and real-time loop: an SdlGlWindow with the renderer, and each frame
// the SDL events handed to the engine, the Runtime stepped by the frame's measured time and the
// main camera's picture drawn with the UI over it and shown. Frames are paced by the display:
// vertical sync where the driver has it, else a sleep to the display's rate (an X server without
// a screen of its own has no vertical sync and would otherwise spin).
//
//   SdlApp app;
//   if (!app.Open({.width = 540, .height = 960}, error)) ...   // engine::Screen takes the size
//   ... build the scene ...
//   app.Run(runtime, std::nullopt, [] { return !stopSignal; });
//   app.Close();

#include "engine/platform/SdlEventPump.h"
#include "engine/platform/SdlGlWindow.h"
#include "engine/render/Renderer3D.h"
#include "engine/render/UiRenderer.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace engine::platform {

class SdlApp {
public:
    using Clock = std::chrono::steady_clock;
    // A longer frame (the window dragged, the process stopped) counts as this long, so that one
    // step cannot jump the game far ahead; slower frames still advance the game in real time.
    static constexpr double MAX_FRAME_SECONDS = 0.5;
    static constexpr int FALLBACK_REFRESH_RATE = 60;  // when the display does not say

    struct Options {
        int width = 540;  // points
        int height = 960;
        bool colourMarks = false;
        std::string title = "Curbside";
        Clock::time_point started = Clock::now();  // the first frame's delay is logged from here
    };

    SdlApp() : events(window) {}
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;
    ~SdlApp() { Close(); }

    // Shows the window with its renderer and sets engine::Screen to its drawable; false with the reason.
    bool Open(const Options& options, std::string& error);
    void Close();

    // Frames until the window is closed, the game asks to quit, keepRunning says no (checked
    // before each frame) or maxFrames have run.
    void Run(Runtime& runtime, std::optional<long long> maxFrames, const std::function<bool()>& keepRunning);
    // One frame of the given length: events, step, picture, swap. False once the window was
    // closed, or when the world's renderer, made after the first picture, could not be.
    bool Frame(Runtime& runtime, double seconds);
    // Whether the world's renderer failed to start (logged): the run cannot go on.
    bool Failed() const { return worldFailed; }

    SdlGlWindow& Window() { return window; }
    render::Renderer3D& Renderer() { return renderer; }
    render::UiRenderer& Ui() { return ui; }
    SdlEventPump& Events() { return events; }

private:
    void Draw();
    void PaceFrame(Clock::time_point frameStart) const;
    double FrameInterval() const;
    bool StartWorld();

    SdlGlWindow window;
    render::Renderer3D renderer;
    render::UiRenderer ui;
    SdlEventPump events;
    Clock::time_point started{};
    bool firstFrameShown = false;
    bool worldFailed = false;
};

}  // namespace engine::platform
