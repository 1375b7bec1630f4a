// Frames of the busiest shipped level (the most passengers) at 540 x 960, drawn by the renderer
// into a hidden window's context under SDL_VIDEODRIVER=offscreen, while an impatient player taps
// the next playable passenger every few frames (passengers walk, buses come and go) and goes
// through the pages between plays. Each iteration is one frame in which the level is being
// played: the game's step, then Render and glFinish, so that the GPU's work (llvmpipe's, here)
// is inside the time; the frames on the pages between plays are stepped and drawn untimed.
// Reported: the median and 90th percentile of the render alone and of the whole frame, the most
// draw calls any frame took, the plays that ended while timing and the pages' share of frames.
//
// Runs under SDL_VIDEODRIVER=offscreen unless told otherwise; pin it to two cores with
// taskset -c 0,1 (llvmpipe starts one thread per core it may use).

#include "ImpatientPlayer.h"
#include "board/LevelController.h"
#include "board/LevelDatabaseLoader.h"
#include "board/LevelElementBehavior.h"
#include "core/init/TweenInitModule.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/SdlGlWindow.h"
#include "engine/render/Renderer3D.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using curbside::GameController;
using curbside::LevelController;

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr double FRAME = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 240;

struct DrawnGame {
    DrawnGame() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::ContentFolder::Set(CURBSIDE_BENCH_CONTENT_DIR);
        engine::Screen::SetSize(WIDTH, HEIGHT);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);  // unless the caller chose another
        engine::platform::SdlGlWindow::Options options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.hidden = true;
        options.vsync = false;
        std::string error;
        if (!window.Open(options, error) || !renderer.Initialise(error)) {
            this->error = error;
            return;
        }
        level = benchplay::BusiestLevelIndex();
        player = std::make_unique<benchplay::ImpatientPlayer>(level);
        engine::GameObject* services = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(services);
        curbside::TweenInitModule::Load().CreateComponent(services);
        curbside::GameSceneOptions scene;
        scene.startLevelIndex = level;
        if (!curbside::BuildGameScene(scene, error)) this->error = error;
    }
    void Drive() { player->Drive(); }

    double Draw() {
        auto start = std::chrono::steady_clock::now();
        if (engine::Camera* camera = engine::Camera::main()) renderer.Render(*camera, WIDTH, HEIGHT);
        glFinish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Declared first: the renderer's GL objects go before the window's context.
    engine::Runtime runtime;
    benchplay::TempDataFolder dataFolder{"curbside-bench-render"};
    engine::platform::SdlGlWindow window;
    engine::render::Renderer3D renderer;
    std::unique_ptr<benchplay::ImpatientPlayer> player;
    std::string error;
    int level = 0;
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

void BM_BusiestLevelRender(benchmark::State& state) {
    auto game = std::make_unique<DrawnGame>();
    if (!game->error.empty()) {
        state.SkipWithError(game->error.c_str());
        return;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        game->Drive();
        game->runtime.Step(FRAME);
        game->Draw();
    }
    std::vector<double> render, whole;
    int mostCalls = 0, pageFrames = 0, plays = 0;
    for (auto _ : state) {
        if (!game->player->StepToPlay(
                [&] {
                    game->runtime.Step(FRAME);
                    game->Draw();
                },
                pageFrames)) {
            state.SkipWithError("the player was kept on the pages for a minute");
            return;
        }
        game->Drive();
        auto start = std::chrono::steady_clock::now();
        game->runtime.Step(FRAME);
        double step = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double draw = game->Draw();
        state.SetIterationTime(step + draw);
        render.push_back(draw * 1e6);
        whole.push_back((step + draw) * 1e6);
        mostCalls = std::max(mostCalls, game->renderer.DrawCallCount());
        if (!benchplay::ImpatientPlayer::IsPlaying()) ++plays;
    }
    // CURBSIDE_BENCH_RENDER_PNG names a file for a picture of the last frame, to see what was timed.
    if (const char* png = std::getenv("CURBSIDE_BENCH_RENDER_PNG")) {
        std::string error;
        if (!game->renderer.RenderToPng(nullptr, png, WIDTH, HEIGHT, error)) state.SkipWithError(error.c_str());
    }
    if (render.empty()) return;
    state.counters["render_median_us"] = Percentile(render, 0.5);
    state.counters["render_p90_us"] = Percentile(render, 0.9);
    state.counters["frame_median_us"] = Percentile(whole, 0.5);
    state.counters["frame_p90_us"] = Percentile(whole, 0.9);
    state.counters["max_draw_calls"] = mostCalls;
    state.counters["level"] = game->level + 1;
    state.counters["plays"] = plays;
    state.counters["page_share"] = pageFrames / (pageFrames + static_cast<double>(render.size()));
}
BENCHMARK(BM_BusiestLevelRender)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
