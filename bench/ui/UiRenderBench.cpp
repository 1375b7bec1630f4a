// The UI's share of a frame: pages of 60 elements with text over level 1 at 540 x 960, drawn by
// the UI renderer into a hidden window's context under SDL_VIDEODRIVER=offscreen. Each iteration
// is one frame: the world is drawn, then the UI's refresh, a hit test, the draw list and the
// draw, and glFinish, so that llvmpipe's work is inside the time. Reported: the median and 90th
// percentile of the UI's time, the median of the world's drawing and the UI's together (a
// change to the framebuffers can speed up the UI and cost the world more than that), its draw
// calls, how many texts placed their glyphs per frame (0 when steady) and the screens' worth of
// pixels the page covers.
//
// Grid: a level map's 30 round buttons with their numbers (about half the screen covered).
// Popup: a store pop-up over a full-screen dimmer, a panel of 14 rows (icon, label, price) and
// an outlined title (the draw list covers about 2.4 screens; what the opaque panel hides of
// the dimmer is not drawn).
// Ticking: the grid with one label's number changed every frame, as a running counter does.
// Power-up band: the game page over the largest shipped board (dock-only, so that a Hint always
// finds a colour), the three power-up buttons shown and a Hint running: pressed once a second,
// its passengers shrinking into the dock, its button busy and its message rising. The press's
// own frame is left out. ui_allocs_per_frame and step_allocs_per_frame count the heap allocations
// of the UI's part and of the game's step in the other frames.
// Pin to two cores with taskset -c 0,1.
// CURBSIDE_BENCH_UI_PNG names a file for a picture of the last frame.

#include "AllocationCounter.h"
#include "ImpatientPlayer.h"
#include "board/LevelController.h"
#include "core/init/TweenInitModule.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/SdlGlWindow.h"
#include "engine/render/Renderer3D.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"
#include "powerups/PUBehavior.h"
#include "powerups/PUController.h"
#include "powerups/PUSettings.h"
#include "powerups/PUUIBehavior.h"
#include "powerups/PUUIController.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine::ui;

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr double FRAME = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 60;
constexpr int ROWS = 14;
const glm::vec4 INK{0.169f, 0.176f, 0.259f, 1.0f};

engine::GameObject* Element(const char* name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size) {
    auto* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

Image* AddImage(engine::GameObject* object, const char* sprite, glm::vec4 colour, bool sliced = false) {
    auto* image = object->AddComponent<Image>();
    image->SetSprite(sprite);
    image->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    image->SetColor(colour);
    return image;
}

Text* AddText(engine::GameObject* object, const std::string& value, int size, glm::vec4 colour, TextAnchor anchor) {
    auto* text = object->AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(anchor);
    return text;
}

engine::GameObject* Root() {
    auto* root = engine::GameObject::Create("UI");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    return root;
}

// 30 buttons and their numbers, six rows of five.
Text* BuildGrid() {
    auto* root = Root();
    Text* first = nullptr;
    for (int i = 0; i < 30; ++i) {
        const glm::vec2 at{-400.0f + 200.0f * static_cast<float>(i % 5), 560.0f - 220.0f * static_cast<float>(i / 5)};
        auto* button = Element("Level", root->transform(), {0.5f, 0.5f}, at, {170, 170});
        AddImage(button, i < 12 ? "Circle" : "Panel", i < 12 ? glm::vec4(0.239f, 0.729f, 0.306f, 1) : INK, i >= 12);
        Text* number = AddText(Element("Number", button->transform(), {0.5f, 0.5f}, {0, 0}, {150, 100}),
                               std::to_string(i + 1), 64, {1, 1, 1, 1}, TextAnchor::MiddleCenter);
        if (!first) first = number;
    }
    return first;
}

// 4 + 14 x 4 = 60 elements: backdrop, panel, title, close; per row a pill, an icon, a label and
// a price.
Text* BuildPopup() {
    auto* root = Root();
    auto* backdrop = engine::GameObject::Create("Backdrop", root->transform());
    backdrop->AddComponent<RectTransform>()->Stretch();
    AddImage(backdrop, "White", {0, 0, 0, 0.45f});
    auto* panel = Element("Panel", root->transform(), {0.5f, 0.5f}, {0, -40}, {960, 1640});
    AddImage(panel, "Panel", {0.95f, 0.93f, 0.88f, 1.0f}, true);
    Text* title = AddText(Element("Title", panel->transform(), {0.5f, 1.0f}, {0, -80}, {800, 110}), "Store", 84,
                          {1, 1, 1, 1}, TextAnchor::MiddleCenter);
    title->outline = true;
    title->outlineWidth = 0.25f;
    title->outlineColor = INK;
    AddImage(Element("Close", panel->transform(), {1.0f, 1.0f}, {-70, -70}, {96, 96}), "Close", INK);
    const std::vector<std::string>& names = UiSprites::Names();
    const char* labels[] = {"Coins x250", "Extra life", "Hint", "Shuffle", "Undo", "No ads forever", "Starter pack"};
    Text* ticking = nullptr;
    for (int row = 0; row < ROWS; ++row) {
        const float y = -200.0f - 100.0f * static_cast<float>(row);
        auto* pill = Element("Row", panel->transform(), {0.5f, 1.0f}, {0, y}, {880, 88});
        AddImage(pill, row % 2 ? "Pill" : "Panel", row % 2 ? glm::vec4(1, 1, 1, 1) : glm::vec4(0.98f, 0.97f, 0.94f, 1),
                 true);
        const std::string& icon = names[7 + static_cast<std::size_t>(row) % (names.size() - 7)];
        AddImage(Element("Icon", pill->transform(), {0.0f, 0.5f}, {60, 0}, {72, 72}), icon.c_str(),
                 row % 3 == 0 ? glm::vec4(0.969f, 0.773f, 0.192f, 1) : INK);
        AddText(Element("Label", pill->transform(), {0.0f, 0.5f}, {370, 0}, {500, 80}),
                labels[row % 7] + std::string(" (") + icon + ")", 36, INK, TextAnchor::MiddleLeft);
        Text* price = AddText(Element("Price", pill->transform(), {1.0f, 0.5f}, {-110, 0}, {200, 80}),
                              std::to_string(100 * (row + 1)), 40, {0.1f, 0.45f, 0.2f, 1}, TextAnchor::MiddleRight);
        if (row == 0) ticking = price;
    }
    return ticking;
}

enum class Page { Grid, Popup, PowerUpBand };

struct UiScene {
    explicit UiScene(Page page) {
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
        if (!window.Open(options, error) || !world.Initialise(error) || !ui.Initialise(error)) {
            this->error = error;
            return;
        }
        engine::GameObject* services = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(services);
        curbside::TweenInitModule::Load().CreateComponent(services);
        curbside::GameSceneOptions scene;
        scene.startLevelIndex = 0;
        if (page == Page::PowerUpBand) {
            scene.startLevelIndex = LARGEST_LEVEL;
            scene.dockOnly = true;
            scene.page = "game";
        }
        if (!curbside::BuildGameScene(scene, error)) this->error = error;
        runtime.StepFrames(2, FRAME);
        if (page == Page::PowerUpBand) {
            curbside::GameController::StartGame();
            return;
        }
        ticking = page == Page::Popup ? BuildPopup() : BuildGrid();
    }

    // The world, then the UI's whole frame; the UI's seconds, and in drawnSeconds the world's
    // drawing and the UI's together (what the window's framebuffer costs both of them).
    double Frame() {
        allocation::Scope stepAllocations;
        runtime.Step(FRAME);
        stepAllocationCount = stepAllocations.Count();
        const auto worldStart = std::chrono::steady_clock::now();
        if (engine::Camera* camera = engine::Camera::main()) world.Render(*camera, WIDTH, HEIGHT);
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        allocation::Scope uiAllocations;
        benchmark::DoNotOptimize(EventSystem::RaycastTop({WIDTH * 0.5f, HEIGHT * 0.6f}));
        ui.Render(WIDTH, HEIGHT, &world);
        glFinish();
        uiAllocationCount = uiAllocations.Count();
        const auto end = std::chrono::steady_clock::now();
        drawnSeconds = std::chrono::duration<double>(end - worldStart).count();
        return std::chrono::duration<double>(end - start).count();
    }

    static constexpr int LARGEST_LEVEL = 39;

    // Declared first: the renderers' GL objects go before the window's context.
    engine::Runtime runtime;
    benchplay::TempDataFolder dataFolder{"curbside-bench-ui"};
    engine::platform::SdlGlWindow window;
    engine::render::Renderer3D world;
    engine::render::UiRenderer ui;
    Text* ticking = nullptr;
    double drawnSeconds = 0;
    std::size_t stepAllocationCount = 0;  // of the last frame's game step
    std::size_t uiAllocationCount = 0;    // of the last frame's UI
    std::string error;
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

// Screens' worth of pixels the draw list covers (overdraw counted).
double Coverage(const UiDrawList& list) {
    double area = 0;
    const auto& v = list.Vertices();
    for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
        const glm::vec2 size = glm::abs(v[i + 2].position - v[i].position);
        area += static_cast<double>(size.x) * size.y;
    }
    return area / (static_cast<double>(WIDTH) * HEIGHT);
}

// Presses the Hint's button once it is free again, after a fresh board when this one runs low;
// true when it did (the frame is then not a steady one).
bool PressHint(int frame) {
    constexpr int FRAMES_BETWEEN_HINTS = 60;
    if (frame % FRAMES_BETWEEN_HINTS != 0) return false;
    curbside::PUBehavior* hint = curbside::PUController::FindByKind("hint");
    curbside::PUUIController* band = curbside::PUController::PowerUpsUIController();
    if (!hint || !band || hint->IsBusy()) return false;
    if (curbside::LevelController::GetActiveBlocks(true).size() < 9 || !curbside::GameController::IsGameActive()) {
        curbside::GameController::SetGameActive(false);
        curbside::GameController::RefreshLevelDev();
        curbside::GameController::StartGame();
    }
    curbside::PUController::SetPowerUpAmount(hint->Settings()->type, curbside::PUController::DEBUG_AMOUNT);
    if (curbside::PUUIBehavior* button = band->GetPanel(hint->Settings()->type)) button->OnButtonClicked();
    return true;
}

void RunPage(benchmark::State& state, Page page, bool tick) {
    auto scene = std::make_unique<UiScene>(page);
    if (!scene->error.empty()) {
        state.SkipWithError(scene->error.c_str());
        return;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i) scene->Frame();
    std::vector<double> times, drawn;
    std::size_t stepAllocations = 0, uiAllocations = 0, steadyFrames = 0;
    int mostCalls = 0;
    const std::uint64_t layoutsBefore = Text::LayoutCount();
    int frame = 0;
    for (auto _ : state) {
        if (tick) scene->ticking->SetText(std::to_string(1000 + frame));
        const bool pressed = page == Page::PowerUpBand && PressHint(frame);
        const double seconds = scene->Frame();
        if (!pressed) {
            stepAllocations += scene->stepAllocationCount;
            uiAllocations += scene->uiAllocationCount;
            ++steadyFrames;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e3);
        drawn.push_back(scene->drawnSeconds * 1e3);
        mostCalls = std::max(mostCalls, scene->ui.DrawCallCount());
        ++frame;
    }
    if (const char* png = std::getenv("CURBSIDE_BENCH_UI_PNG")) {
        scene->world.SetOverlay([&scene](int w, int h) { scene->ui.Render(w, h, &scene->world); });
        std::string error;
        if (!scene->world.RenderToPng(nullptr, png, WIDTH, HEIGHT, error)) state.SkipWithError(error.c_str());
    }
    if (times.empty()) return;
    state.counters["ui_median_ms"] = Percentile(times, 0.5);
    state.counters["ui_p90_ms"] = Percentile(times, 0.9);
    state.counters["world_and_ui_median_ms"] = Percentile(drawn, 0.5);
    state.counters["ui_draw_calls"] = mostCalls;
    state.counters["screens_covered"] = Coverage(scene->ui.DrawList());
    const double frames = static_cast<double>(std::max<std::size_t>(steadyFrames, 1));
    state.counters["ui_allocs_per_frame"] = static_cast<double>(uiAllocations) / frames;
    state.counters["step_allocs_per_frame"] = static_cast<double>(stepAllocations) / frames;
    state.counters["layouts_per_frame"] =
        static_cast<double>(Text::LayoutCount() - layoutsBefore) / static_cast<double>(times.size());
}

void BM_UiGridSteady(benchmark::State& state) {
    RunPage(state, Page::Grid, false);
}
void BM_UiGridTicking(benchmark::State& state) {
    RunPage(state, Page::Grid, true);
}
void BM_UiPopupSteady(benchmark::State& state) {
    RunPage(state, Page::Popup, false);
}
void BM_UiPowerUpBandWithAHint(benchmark::State& state) {
    RunPage(state, Page::PowerUpBand, false);
}
BENCHMARK(BM_UiGridSteady)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_UiGridTicking)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_UiPopupSteady)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_UiPowerUpBandWithAHint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
