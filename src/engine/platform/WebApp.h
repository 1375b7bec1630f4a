#pragma once
// The browser game's canvas and frame loop: a WebGL 2 context on the page's canvas, the same
// renderer and UI renderer as the desktop, and each animation frame the page's events handed to
// the engine, the Runtime stepped by the frame's measured time and the picture drawn. The
// browser paces the frames (requestAnimationFrame); the page's canvas element is "#canvas".
//
// Run hands the loop to the browser and does not return: the caller's locals (the Runtime, this
// object) stay alive for as long as the page is open, as on the desktop until the window closes.

#include "engine/platform/WebEventPump.h"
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

class WebApp {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double MAX_FRAME_SECONDS = 0.5;  // as on the desktop: a hidden tab's gap counts this long
    static constexpr const char* CANVAS = "#canvas";

    struct Options {
        int width = 540;  // the canvas's size until the page lays it out
        int height = 960;
        bool colourMarks = false;
        std::string title = "Curbside";
        Clock::time_point started = Clock::now();
    };

    WebApp() = default;
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;
    ~WebApp() { Close(); }

    // Creates the WebGL 2 context on the canvas and sets engine::Screen to its pixels; false
    // with the reason (no WebGL 2 in this browser).
    bool Open(const Options& options, std::string& error);
    void Close();
    // Hands the frames to the browser. maxFrames, when given, stops the loop after that many.
    void Run(Runtime& runtime, std::optional<long long> maxFrames, const std::function<bool()>& keepRunning);
    // One frame of the given length: events, step, picture.
    bool Frame(Runtime& runtime, double seconds);

    // The desktop's question (its world's renderer starts after the first picture); the page's
    // starts with the canvas in Open, so a failure there is Open's.
    bool Failed() const { return false; }
    render::Renderer3D& Renderer() { return renderer; }
    render::UiRenderer& Ui() { return ui; }
    WebEventPump& Events() { return events; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The last frame's own work (events, step, picture) in milliseconds, for the page's probes.
    double LastFrameMilliseconds() const { return lastFrameMs; }
    static WebApp* Current() { return current; }
    // Draws the current picture count times, each waited for (a pixel read back), and returns
    // the median milliseconds of one: what the page's frame benchmark reports.
    double TimeDraws(int count);

private:
    static void LoopCallback(void* self);
    // The canvas's backing store follows its laid-out size times the device's pixel ratio.
    void FitCanvas();
    void Draw();

    render::Renderer3D renderer;
    render::UiRenderer ui;
    WebEventPump events;
    Runtime* running = nullptr;
    std::optional<long long> framesLeft;
    std::function<bool()> keepRunning;
    double lastTime = 0.0;
    long long frameIndex = 0;
    int width = 0, height = 0;
    int context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    Clock::time_point started{};
    bool firstFrameShown = false;
    double lastFrameMs = 0.0;
    static inline WebApp* current = nullptr;
};

}  // namespace engine::platform
