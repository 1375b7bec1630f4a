// The skin store's costs on the software renderer. Pin to two cores:
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 bench_skins
// Store page: the page shown over level 1 at 540 x 960, its live preview drawn into its texture
// whenever its scene changes and the cards' pictures drawn once; one iteration is a frame (the
// game's step, the world or, under the opaque page, a clear, then the UI with the preview, and
// glFinish so that llvmpipe's work is inside the time). Reported: the median and 90th
// percentile of the whole frame and of the UI's part (the preview included). Beside it: the
// page with a preview whose skin turns a degree a frame (drawn every frame, the worst case), and
// the page with a flat fill where the preview was.
// Skin change: a level being played (a bus at the stop, a passenger in the dock), a world or a
// bus set selected, alternating between two; one iteration is the selection and the frame that
// follows (the old scenery is destroyed at its end).

#include "ImpatientPlayer.h"
#include "board/LevelController.h"
#include "core/init/TweenInitModule.h"
#include "economy/SkinPreview3D.h"
#include "economy/SkinStoreController.h"
#include "economy/UISkinStore.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/platform/SdlGlWindow.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer3D.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/RawImage.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr double FRAME = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 90;

struct Scene {
    explicit Scene(const char* page) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::ContentFolder::Set(CURBSIDE_BENCH_CONTENT_DIR);
        engine::Screen::SetSize(WIDTH, HEIGHT);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::platform::SdlGlWindow::Options options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.hidden = true;
        options.vsync = false;
        std::string problem;
        if (!window.Open(options, problem) || !world.Initialise(problem) || !ui.Initialise(problem)) {
            error = problem;
            return;
        }
        engine::GameObject* services = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(services);
        curbside::TweenInitModule::Load().CreateComponent(services);
        curbside::GameSceneOptions scene;
        scene.startLevelIndex = 1;
        if (page) scene.page = page;
        if (!curbside::BuildGameScene(scene, problem)) error = problem;
        runtime.StepFrames(2, FRAME);
    }

    // The whole frame's seconds; the UI's in uiSeconds. The frame is UiRenderer::RenderFrame's,
    // with a glFinish between the world's part and the UI's to time them apart.
    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        runtime.Step(FRAME);
        const engine::Camera* camera = engine::Camera::main();
        if (!ui.Prepare(WIDTH, HEIGHT) && camera)
            world.Render(*camera, WIDTH, HEIGHT);
        else
            engine::render::UiRenderer::ClearFrame(WIDTH, HEIGHT);
        glFinish();
        const auto uiStart = std::chrono::steady_clock::now();
        ui.Render(WIDTH, HEIGHT, &world);
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        uiSeconds = std::chrono::duration<double>(end - uiStart).count();
        return std::chrono::duration<double>(end - start).count();
    }

    engine::Runtime runtime;
    benchplay::TempDataFolder dataFolder{"curbside-bench-skins"};
    engine::platform::SdlGlWindow window;
    engine::render::Renderer3D world;
    engine::render::UiRenderer ui;
    double uiSeconds = 0;
    std::string error;
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

enum class Preview { Still, Turning, None };

void RunStorePage(benchmark::State& state, Preview preview) {
    auto scene = std::make_unique<Scene>("skins");
    if (!scene->error.empty()) return state.SkipWithError(scene->error.c_str());
    for (int i = 0; i < WARM_UP_FRAMES; ++i) scene->Frame();
    curbside::UISkinStore* store = curbside::UISkinStore::Instance();
    if (!store || !store->StorePreview3D()) return state.SkipWithError("the store shows no live preview");
    if (preview == Preview::None) {
        // For comparison: the same page with a still picture where the preview was.
        store->StorePreview3D()->gameObject()->SetActive(false);
        store->previewRawImage->texture = 0;
    }
    engine::GameObject* shown = store->StorePreview3D()->Prefab();
    if (preview == Preview::Turning && !shown) return state.SkipWithError("the preview shows no skin");
    std::vector<double> frames, ui;
    float angle = 0.0f;
    for (auto _ : state) {
        // The worst case: a preview whose scene moves every frame is drawn every frame.
        if (preview == Preview::Turning) shown->transform()->SetLocalEulerAngles({0.0f, angle += 1.0f, 0.0f});
        const double seconds = scene->Frame();
        state.SetIterationTime(seconds);
        frames.push_back(seconds * 1e3);
        ui.push_back(scene->uiSeconds * 1e3);
    }
    if (const char* png = std::getenv("CURBSIDE_BENCH_SKINS_PNG")) {
        // The last frame again, as the window draws it.
        engine::render::OffscreenTarget target;
        std::vector<std::uint8_t> rgba;
        std::string problem;
        if (!target.Bind(WIDTH, HEIGHT)) return state.SkipWithError("no framebuffer for the picture");
        scene->ui.RenderFrame(scene->world, engine::Camera::main(), WIDTH, HEIGHT);
        engine::render::OffscreenTarget::ReadPixels(WIDTH, HEIGHT, rgba);
        engine::render::OffscreenTarget::Unbind();
        if (!engine::render::Screenshot::WritePng(png, WIDTH, HEIGHT, rgba, problem))
            state.SkipWithError(problem.c_str());
    }
    state.counters["frame_median_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p90_ms"] = Percentile(frames, 0.9);
    state.counters["ui_median_ms"] = Percentile(ui, 0.5);
}

void BM_SkinStorePageWithLivePreview(benchmark::State& state) {
    RunStorePage(state, Preview::Still);
}
void BM_SkinStorePageWithTurningPreview(benchmark::State& state) {
    RunStorePage(state, Preview::Turning);
}
void BM_SkinStorePageWithoutPreview(benchmark::State& state) {
    RunStorePage(state, Preview::None);
}

void RunChange(benchmark::State& state, curbside::SkinTab kind, const char* first, const char* second) {
    auto scene = std::make_unique<Scene>(nullptr);
    if (!scene->error.empty()) return state.SkipWithError(scene->error.c_str());
    curbside::GameController::StartGame();
    for (int i = 0; i < WARM_UP_FRAMES * 3; ++i) scene->Frame();  // the first buses are on the road
    curbside::SkinData* skins[] = {curbside::SkinStoreController::FindProduct(first),
                                   curbside::SkinStoreController::FindProduct(second)};
    if (!skins[0] || !skins[1]) return state.SkipWithError("the shipped skins are missing");
    for (curbside::SkinData* skin : skins) skin->SetUnlocked(true);
    std::vector<double> times;
    int turn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!curbside::SkinStoreController::SelectProduct(skins[++turn % 2]))
            return state.SkipWithError("not selected");
        scene->runtime.Step(FRAME);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e3);
        scene->Frame();  // drawn, so that the next change meets a scene that has been on screen
    }
    if (curbside::SkinStoreController::GetSelectedProductData(kind) != skins[turn % 2])
        state.SkipWithError("the selection did not hold");
    state.counters["change_median_ms"] = Percentile(times, 0.5);
    state.counters["change_max_ms"] = Percentile(times, 1.0);
    if (!curbside::LevelController::IsStageLoaded()) state.SkipWithError("the level was lost");
}

void BM_WorldChangeMidLevel(benchmark::State& state) {
    RunChange(state, curbside::SkinTab::World, "world_city_road", "world_city_evening");
}
void BM_BusChangeMidLevel(benchmark::State& state) {
    RunChange(state, curbside::SkinTab::Bus, "bus_classic", "bus_double_decker");
}

BENCHMARK(BM_SkinStorePageWithLivePreview)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_SkinStorePageWithTurningPreview)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_SkinStorePageWithoutPreview)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_WorldChangeMidLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_BusChangeMidLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
