#include "engine/platform/WebApp.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/WebStorage.h"
#include "engine/render/GlApi.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::platform {

namespace {
// clang-format off
// The graphics device behind the browser's WebGL (its own name for it is only "WebKit WebGL"),
// asked of a throwaway context before the game's own is made: 1 for a software rasteriser.
EM_JS(int, curbside_software_webgl, (), {
    try {
        var gl = document.createElement('canvas').getContext('webgl2');
        if (!gl) return 0;
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
        var lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
        return /SwiftShader|llvmpipe|softpipe|swrast|Software/i.test(name) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// The page's clock (from the start of its loading) when the game's first picture was drawn.
EM_JS(void, curbside_mark_first_frame, (), {
    Module.curbsideFirstFrameAt = performance.now();
});
// clang-format on
}  // namespace

bool WebApp::Open(const Options& options, std::string& error) {
    Close();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;  // the outline pass marks silhouettes in it
    // On a graphics card the browser's own multisampling of the canvas; a software rasteriser
    // pays for every sample, and the renderer's edge pass is cheaper there.
    const bool software = curbside_software_webgl() != 0;
    attributes.antialias = !software;
    attributes.premultipliedAlpha = false;
    attributes.preserveDrawingBuffer = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    attributes.failIfMajorPerformanceCaveat = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(CANVAS, &attributes);
    if (handle <= 0) {
        error = "this browser offers no WebGL 2 context (error " + std::to_string(static_cast<long>(handle)) + ")";
        return false;
    }
    emscripten_webgl_make_context_current(handle);
    context = static_cast<int>(handle);
    width = options.width;
    height = options.height;
    FitCanvas();
    // SwiftShader spends as much on each instance of an instanced draw as on a draw of its own.
    renderer.UseFetchedInstances(software);
    if (!renderer.Initialise(error) || !ui.Initialise(error)) {
        renderer.Shutdown();
        emscripten_webgl_destroy_context(handle);
        context = 0;
        return false;
    }
    renderer.SetOverlay([this](int w, int h) { ui.Render(w, h, &renderer); });
    renderer.SetColourMarks(options.colourMarks);
    // The canvas is multisampled already where that is cheap; the renderer's own multisampled
    // target could not be resolved into it anyway (WebGL's canvas has no alpha to match).
    renderer.SetAntialiasing(software ? render::Antialiasing::PostPass : render::Antialiasing::Off);
    Log::Info("[Window]: WebGL 2 on {0}; edges smoothed by {1}.",
              software ? "a software rasteriser" : "a graphics card",
              software ? "the renderer's pass" : "the canvas's multisampling");
    started = options.started;
    firstFrameShown = false;
    events.Install(CANVAS);
    WebStorage::Install();
    current = this;
    emscripten_set_window_title(options.title.c_str());
    Log::Info("[Window]: the page's canvas, {0} x {1} pixels.", width, height);
    return true;
}

void WebApp::Close() {
    if (context == 0) return;
    events.Remove(CANVAS);
    renderer.SetOverlay(nullptr);
    ui.Shutdown();
    renderer.Shutdown();
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context));
    context = 0;
    if (current == this) current = nullptr;
}

void WebApp::FitCanvas() {
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth <= 0.0 || cssHeight <= 0.0) {
        Screen::SetSize(width, height);  // not laid out yet: the size asked for
        return;
    }
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (w != width || h != height) {
        width = w;
        height = h;
    }
    int backingWidth = 0, backingHeight = 0;
    emscripten_get_canvas_element_size(CANVAS, &backingWidth, &backingHeight);
    if (backingWidth != width || backingHeight != height) emscripten_set_canvas_element_size(CANVAS, width, height);
    events.SetScale(static_cast<float>(width / cssWidth), static_cast<float>(height / cssHeight), height);
    Screen::SetSize(width, height);
}

void WebApp::Run(Runtime& runtime, std::optional<long long> maxFrames, const std::function<bool()>& keep) {
    running = &runtime;
    framesLeft = maxFrames;
    keepRunning = keep;
    frameIndex = 0;
    lastTime = emscripten_get_now();
    // 0: the browser's animation frames; true: this call does not return, the stack above it
    // (the caller's Runtime and this object) stays as it is.
    emscripten_set_main_loop_arg(&WebApp::LoopCallback, this, 0, true);
}

void WebApp::LoopCallback(void* self) {
    auto* app = static_cast<WebApp*>(self);
    Runtime& runtime = *app->running;
    const bool stop = runtime.QuitRequested() || (app->keepRunning && !app->keepRunning()) ||
                      (app->framesLeft && app->frameIndex >= *app->framesLeft);
    if (stop) {
        emscripten_cancel_main_loop();
        WebStorage::Flush();
        Log::Info("[Window]: the game's frames have stopped.");
        return;
    }
    const double now = emscripten_get_now();
    // The first frame has no predecessor to measure: it takes a display frame.
    const double seconds = app->frameIndex == 0 ? 1.0 / 60.0 : (now - app->lastTime) / 1000.0;
    app->lastTime = now;
    ++app->frameIndex;
    app->Frame(runtime, std::clamp(seconds, 0.0, MAX_FRAME_SECONDS));
    app->lastFrameMs = emscripten_get_now() - now;
}

bool WebApp::Frame(Runtime& runtime, double seconds) {
    FitCanvas();
    events.Pump(runtime);
    runtime.Step(seconds);
    Draw();
    // Whatever the frame wrote to the save folder goes to the browser's storage.
    WebStorage::SyncIfWritten();
    if (!firstFrameShown) {
        firstFrameShown = true;
        curbside_mark_first_frame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        Log::Info("[Window]: First frame shown {0:.0f} ms after start.", ms);
    }
    return true;
}

void WebApp::Draw() {
    if (width <= 0 || height <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ui.RenderFrame(renderer, Camera::main(), width, height);
}

}  // namespace engine::platform

namespace engine::platform {

double WebApp::TimeDraws(int count) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(std::max(count, 1)));
    std::uint8_t pixel[4];
    for (int i = 0; i < std::max(count, 1); ++i) {
        const double start = emscripten_get_now();
        Draw();
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the picture
        times.push_back(emscripten_get_now() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace engine::platform

extern "C" EMSCRIPTEN_KEEPALIVE double curbside_time_draws(int count) {
    auto* app = engine::platform::WebApp::Current();
    return app ? app->TimeDraws(count) : -1.0;
}
