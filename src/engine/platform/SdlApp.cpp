/*
 * Owns the desktop window and drives the game loop: Run measures the time since the last frame,
 * Frame pumps events, steps the runtime, draws and swaps, and PaceFrame sleeps off what is left of
 * the display interval. The UI renderer is started in Open, while the 3D renderer is put off to
 * StartWorld, which both Draw and Frame call. Open must succeed before Run.
 */
#include "engine/platform/SdlApp.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StartupTrace.h"

#include <algorithm>
#include <thread>

namespace engine::platform {

bool SdlApp::Open(const Options& options, std::string& error) {
    // Reopening first releases the earlier window and its renderers; with none open this does
    // nothing.
    Close();
    SdlGlWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.title = options.title;
    if (!window.Open(windowOptions, error)) return false;
    StartupTrace::Mark("GL context made");
    // The world's renderer waits for the first picture (the boot's, all UI) to be shown.
    if (!ui.Initialise(error)) {
        window.Close();
        return false;
    }
    StartupTrace::Mark("UI renderer ready");
    // Pictures the renderer takes on its own (a screenshot) show the UI as the window does.
    renderer.SetOverlay([this](int width, int height) { ui.Render(width, height, &renderer); });
    renderer.SetColourMarks(options.colourMarks);
    started = options.started;
    firstFrameShown = false;
    worldFailed = false;
    events.Reset();
    Screen::SetSize(window.Width(), window.Height());
    Log::Info("[Window]: {0} x {1} points, {2} x {3} pixels.", options.width, options.height, window.Width(),
              window.Height());
    return true;
}

void SdlApp::Close() {
    if (!window.IsOpen()) return;
    // The renderers release their GL objects in this context, so it must be current and the window
    // must close last. The overlay goes first because it captures this and draws with ui.
    window.MakeCurrent();
    renderer.SetOverlay(nullptr);
    ui.Shutdown();
    renderer.Shutdown();
    window.Close();
}

void SdlApp::Run(Runtime& runtime, std::optional<long long> maxFrames, const std::function<bool()>& keepRunning) {
    Clock::time_point last = Clock::now();
    // Without maxFrames the loop runs until a quit request, keepRunning returning false or a
    // failed Frame; a limit of 0 draws nothing.
    for (long long frame = 0; !maxFrames || frame < *maxFrames; ++frame) {
        if (runtime.QuitRequested() || (keepRunning && !keepRunning())) break;
        const Clock::time_point frameStart = Clock::now();
        // The first frame has no predecessor to measure: it takes a display frame.
        const double seconds = frame == 0 ? FrameInterval() : std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // The clamp keeps a long stall, such as a blocked window, from reaching the game as one
        // huge step.
        if (!Frame(runtime, std::clamp(seconds, 0.0, MAX_FRAME_SECONDS))) break;
        PaceFrame(frameStart);
    }
}

bool SdlApp::Frame(Runtime& runtime, double seconds) {
    events.Pump(runtime);
    if (events.QuitRequested()) return false;
    runtime.Step(seconds);
    if (!firstFrameShown) StartupTrace::Mark("first frame: stepped");
    Draw();
    if (!firstFrameShown) StartupTrace::Mark("first frame: drawn");
    window.Swap();
    if (!firstFrameShown) {
        firstFrameShown = true;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        Log::Info("[Window]: First frame shown {0:.0f} ms after start.", ms);
        // The first picture could do without the world's renderer.
        if (!StartWorld()) return false;
        StartupTrace::Mark("3D renderer ready");
    }
    return true;
}

// Can be called every frame: once initialised it returns at once, and a failure is remembered so
// that it is neither retried nor logged again.
bool SdlApp::StartWorld() {
    if (renderer.IsInitialised()) return true;
    if (worldFailed) return false;
    std::string error;
    if (renderer.Initialise(error)) return true;
    Log::Error("[Window]: {0}; the game cannot go on without it.", error);
    worldFailed = true;
    return false;
}

void SdlApp::Draw() {
    const int width = window.Width(), height = window.Height();
    if (width <= 0 || height <= 0) return;  // minimised
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const Camera* camera = Camera::main();
    // A camera already present in the first frame starts the 3D renderer here, before the first
    // swap; otherwise Frame starts it after. Without a camera or renderer, null is passed and
    // RenderFrame still runs. If the start failed here, Frame's own call returns false and ends
    // the loop.
    ui.RenderFrame(renderer, camera && StartWorld() ? camera : nullptr, width, height);
}

double SdlApp::FrameInterval() const {
    SDL_DisplayMode mode{};
    int rate = FALLBACK_REFRESH_RATE;
    // SDL reports a rate of 0 when it is unknown, which would make the division below infinite, so
    // the fallback stays.
    if (window.Handle() && SDL_GetWindowDisplayMode(window.Handle(), &mode) == 0 && mode.refresh_rate > 0) {
        rate = mode.refresh_rate;
    }
    return 1.0 / rate;
}

// The deadline counts from the frame's start, so work is not added to the wait: at 60 Hz, a frame
// that took 5 ms sleeps about 11.7 ms.
void SdlApp::PaceFrame(Clock::time_point frameStart) const {
    // With vertical sync the swap has already waited and the deadline has passed.
    const auto deadline =
        frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameInterval()));
    if (Clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

}  // namespace engine::platform
