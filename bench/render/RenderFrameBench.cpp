// Frames drawn by the renderer into a hidden window's context under SDL_VIDEODRIVER=offscreen at
// 540 x 960, the world and then the HUD over it, each set against a floor measured in the same
// run and the same frames: a bare program drawing as many instanced cubes, at the same places,
// as the frame had mesh instances. A draw's cost on a software rasteriser is bound by what it
// fills, so the ratio to that floor is what tells a slow path from a big picture.
//
// BM_BusiestLevelRender: the busiest shipped level (the most passengers) while an impatient
// player taps the next playable passenger every few frames (passengers walk, buses come and go)
// and goes through the pages between plays. Each iteration is one frame in which the level is
// being played: the game's step, then the draw and glFinish, so that the GPU's work (llvmpipe's,
// here) is inside the time; the frames on the pages between plays are stepped and drawn untimed.
// BM_FullBoardRender: the largest boards the game accepts, filled with passengers (15 x 20 with
// 300, 30 x 30 with 900), idling on the game page.
// Each runs with no anti-aliasing, with multisampling and with the post pass (the last argument,
// "aa" 0, 1, 2), so that the costs of smooth edges are measured side by side.
// Reported: the median and 90th percentile of the draw (world and HUD) and of the whole frame,
// the world's median alone, the floor's median and the ratio of the world's to the floor's, the most draw calls any
// frame took, and for the played level the plays that ended while timing and the pages' share of frames.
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
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer3D.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UiRenderer.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using curbside::GameController;
using curbside::LevelController;

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr double FRAME = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 240;

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor: unlit cubes, one instanced draw, depth-tested, into the same framebuffer.
class CubeFloor {
public:
    bool Initialise(std::string& error) {
        constexpr std::string_view vertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";
        constexpr std::string_view fragment = R"(
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(0.6, 0.6, 0.6, 1.0);
}
)";
        if (!program.Build(vertex, fragment, error)) return false;
        engine::render::MeshData box = engine::render::MeshBuilder::Box();
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vertices);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(box.vertices.size() * sizeof(box.vertices[0])),
                     box.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(box.vertices[0]), nullptr);
        glGenBuffers(1, &indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(box.indices.size() * sizeof(std::uint16_t)),
                     box.indices.data(), GL_STATIC_DRAW);
        indexCount = static_cast<GLsizei>(box.indices.size());
        glGenBuffers(1, &instances);
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        for (GLuint k = 0; k < 4; ++k) {
            glEnableVertexAttribArray(2 + k);
            glVertexAttribPointer(2 + k, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<const void*>(k * sizeof(glm::vec4)));
            glVertexAttribDivisor(2 + k, 1);
        }
        glBindVertexArray(0);
        return true;
    }
    ~CubeFloor() {
        if (vao) glDeleteVertexArrays(1, &vao);
        GLuint buffers[] = {vertices, indices, instances};
        glDeleteBuffers(3, buffers);
    }
    // The cubes where the renderer's last frame had its mesh instances, under the same camera.
    double Draw(const engine::render::Renderer3D& renderer, const engine::Camera& camera) {
        renderer.MeshModels(models);
        auto start = std::chrono::steady_clock::now();
        glViewport(0, 0, WIDTH, HEIGHT);
        glClearColor(0.7f, 0.8f, 0.9f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        program.Use();
        glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
        glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(glm::mat4)), models.data(),
                     GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(models.size()));
        glBindVertexArray(0);
        glFinish();
        return Seconds(start);
    }

private:
    engine::render::ShaderProgram program;
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei indexCount = 0;
    std::vector<glm::mat4> models;
};

// A full board of that size: every cell a passenger, three of a colour in turn.
std::string FullBoardText(int width, int height) {
    static constexpr char COLOURS[] = "RYGTBUP";
    std::string text =
        "{\"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) + ", \"grid\": [";
    for (int y = 0; y < height; ++y) {
        text += y ? ", \"" : "\"";
        for (int x = 0; x < width; ++x) text += COLOURS[((y * width + x) / 3) % 7];
        text += "\"";
    }
    return text + "]}";
}

struct DrawnGame {
    // The shipped level at levelIndex, or a play-test level given as its text.
    explicit DrawnGame(int levelIndex, const std::string& levelText = "") : level(levelIndex) {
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
        if (!window.Open(options, error) || !renderer.Initialise(error) || !ui.Initialise(error) ||
            !floor.Initialise(error)) {
            this->error = error;
            return;
        }
        player = std::make_unique<benchplay::ImpatientPlayer>(level);
        engine::GameObject* services = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(services);
        curbside::TweenInitModule::Load().CreateComponent(services);
        curbside::GameSceneOptions scene;
        scene.startLevelIndex = level;
        if (!levelText.empty()) {
            scene.levelFile = dataFolder.Path() / "full-board.json";
            std::ofstream(scene.levelFile) << levelText;
        }
        if (!curbside::BuildGameScene(scene, error)) this->error = error;
    }
    void Drive() { player->Drive(); }

    // The world and the HUD over it; the world's share in worldSeconds.
    double Draw() {
        auto start = std::chrono::steady_clock::now();
        if (engine::Camera* camera = engine::Camera::main()) renderer.Render(*camera, WIDTH, HEIGHT);
        glFinish();
        worldSeconds = Seconds(start);
        ui.Render(WIDTH, HEIGHT, &renderer);
        glFinish();
        return Seconds(start);
    }
    double DrawFloor() {
        engine::Camera* camera = engine::Camera::main();
        return camera ? floor.Draw(renderer, *camera) : 0.0;
    }

    // Declared first: the renderer's GL objects go before the window's context.
    engine::Runtime runtime;
    benchplay::TempDataFolder dataFolder{"curbside-bench-render"};
    engine::platform::SdlGlWindow window;
    engine::render::Renderer3D renderer;
    engine::render::UiRenderer ui;
    CubeFloor floor;
    std::unique_ptr<benchplay::ImpatientPlayer> player;
    std::string error;
    int level = 0;
    double worldSeconds = 0;
};

// The benchmark's last argument: 0 no anti-aliasing, 1 multisampling, 2 the post pass.
engine::render::Antialiasing ModeArgument(int64_t value) {
    return value == 1   ? engine::render::Antialiasing::Multisample
           : value == 2 ? engine::render::Antialiasing::PostPass
                        : engine::render::Antialiasing::Off;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

void Report(benchmark::State& state, const std::vector<double>& render, const std::vector<double>& world,
            const std::vector<double>& whole, const std::vector<double>& floor, int mostCalls) {
    if (render.empty()) return;
    state.counters["world_median_us"] = Percentile(world, 0.5);
    state.counters["world_per_floor"] = Percentile(world, 0.5) / std::max(Percentile(floor, 0.5), 1.0);
    state.counters["render_median_us"] = Percentile(render, 0.5);
    state.counters["render_p90_us"] = Percentile(render, 0.9);
    state.counters["frame_median_us"] = Percentile(whole, 0.5);
    state.counters["frame_p90_us"] = Percentile(whole, 0.9);
    state.counters["floor_median_us"] = Percentile(floor, 0.5);

    state.counters["max_draw_calls"] = mostCalls;
}

// CURBSIDE_BENCH_RENDER_PNG names a file for a picture of the last frame, to see what was timed
// (the benchmark's name is put before its extension).
void KeepPicture(benchmark::State& state, DrawnGame& game, const std::string& name) {
    const char* png = std::getenv("CURBSIDE_BENCH_RENDER_PNG");
    if (!png) return;
    std::filesystem::path path(png);
    path.replace_filename(path.stem().string() + "-" + name + path.extension().string());
    game.renderer.SetOverlay([&game](int w, int h) { game.ui.Render(w, h, &game.renderer); });
    std::string error;
    if (!game.renderer.RenderToPng(nullptr, path, WIDTH, HEIGHT, error)) state.SkipWithError(error.c_str());
    game.renderer.SetOverlay(nullptr);
}

void BM_BusiestLevelRender(benchmark::State& state) {
    auto game = std::make_unique<DrawnGame>(benchplay::BusiestLevelIndex());
    if (!game->error.empty()) {
        state.SkipWithError(game->error.c_str());
        return;
    }
    game->renderer.SetAntialiasing(ModeArgument(state.range(0)));
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        game->Drive();
        game->runtime.Step(FRAME);
        game->Draw();
    }
    std::vector<double> render, world, whole, floor;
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
        double step = Seconds(start);
        double draw = game->Draw();
        state.SetIterationTime(step + draw);
        render.push_back(draw * 1e6);
        world.push_back(game->worldSeconds * 1e6);
        whole.push_back((step + draw) * 1e6);
        floor.push_back(game->DrawFloor() * 1e6);
        mostCalls = std::max(mostCalls, game->renderer.DrawCallCount());
        if (!benchplay::ImpatientPlayer::IsPlaying()) ++plays;
    }
    KeepPicture(state, *game, "busiest-aa" + std::to_string(state.range(0)));
    Report(state, render, world, whole, floor, mostCalls);
    state.counters["level"] = game->level + 1;
    state.counters["plays"] = plays;
    state.counters["page_share"] = pageFrames / (pageFrames + static_cast<double>(render.size()));
}
BENCHMARK(BM_BusiestLevelRender)
    ->ArgName("aa")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);

void BM_FullBoardRender(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto game = std::make_unique<DrawnGame>(0, FullBoardText(width, height));
    if (!game->error.empty()) {
        state.SkipWithError(game->error.c_str());
        return;
    }
    game->renderer.SetAntialiasing(ModeArgument(state.range(2)));
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        game->runtime.Step(FRAME);
        game->Draw();
    }
    if (!GameController::IsGameActive()) {
        state.SkipWithError("the full board is not being played");
        return;
    }
    std::vector<double> render, world, whole, floor;
    int mostCalls = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        game->runtime.Step(FRAME);
        double step = Seconds(start);
        double draw = game->Draw();
        state.SetIterationTime(step + draw);
        render.push_back(draw * 1e6);
        world.push_back(game->worldSeconds * 1e6);
        whole.push_back((step + draw) * 1e6);
        floor.push_back(game->DrawFloor() * 1e6);
        mostCalls = std::max(mostCalls, game->renderer.DrawCallCount());
    }
    KeepPicture(state, *game,
                std::to_string(width) + "x" + std::to_string(height) + "-aa" + std::to_string(state.range(2)));
    Report(state, render, world, whole, floor, mostCalls);
    state.counters["passengers"] = static_cast<double>(LevelController::LevelElements().size());
}
BENCHMARK(BM_FullBoardRender)
    ->ArgNames({"w", "h", "aa"})
    ->ArgsProduct({{15}, {20}, {0, 1, 2}})
    ->ArgsProduct({{30}, {30}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
