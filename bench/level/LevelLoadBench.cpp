// LoadLevel of a full 9 x 12 board with 60 passengers and a few walls, pools warm (every level
// after the first), and OnMapChanged on a board in play where nothing changed.

#include "AllocationCounter.h"
#include "FullBoard.h"
#include "board/ElementTemplates.h"
#include "board/LevelController.h"
#include "board/LevelElementBehavior.h"
#include "core/init/TweenInitModule.h"
#include "core/pool/PoolManager.h"
#include "core/save/SaveController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using curbside::LevelController;
using curbside::LevelElement;

// A headless game holding only what a level load touches.
struct Game {
    Game() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::ContentFolder::Set(CURBSIDE_BENCH_CONTENT_DIR);
        engine::GameObject* services = engine::GameObject::Create("Services");
        curbside::TweenInitModule::Load().CreateComponent(services);
        services->AddComponent<curbside::PoolManager>();
        // Both services sit on the object before the controller is made, so pools and tweens exist
        // by the time the first load asks for them.
        curbside::SaveController::Initialise(false, false);
        controller = engine::GameObject::Create("Scripts Holder")->AddComponent<LevelController>();
        controller->database.levels = {benchboard::FullBoardLevel()};
        // The wall and the seven colours are every non-empty type the full board's rows use; a
        // type added to those rows needs an entry here too.
        for (LevelElement::Type type :
             {LevelElement::Type::Wall, LevelElement::Type::Block_Red, LevelElement::Type::Block_Green,
              LevelElement::Type::Block_Pink, LevelElement::Type::Block_Blue, LevelElement::Type::Block_Yellow,
              LevelElement::Type::Block_Teal, LevelElement::Type::Block_Purple})
            controller->database.levelElements.emplace_back(type, LevelElement::TypeName(type));
        // Bind works on the database, so it comes after the element list is filled.
        curbside::ElementTemplates::Bind(
            controller->database, controller->effectTemplates, controller->tileData,
            curbside::ElementLooks::Load(engine::ContentFolder::Path() / curbside::ElementLooks::FILE_NAME));
        controller->Initialise();
        controller->LoadLevel(nullptr);  // the pools grow to the board here
        // Two frames are stepped so that first-frame work such as Start falls outside the timed
        // loops.
        runtime.StepFrames(2);
    }

    engine::Runtime runtime;
    // A plain pointer to a component on an engine object; Game never deletes it.
    LevelController* controller = nullptr;
};

// Walls are filtered out of the count: the level has 65 records, 60 passengers and 5 walls. On a
// mismatch the error keeps the caller's timed loop from running, though the code after it still
// does.
void CheckBoard(benchmark::State& state) {
    int passengers = 0;
    for (auto* element : LevelController::LevelElements())
        if (LevelElement::IsCharacterElement(element->ElementType())) ++passengers;
    if (passengers != benchboard::FULL_BOARD_PASSENGERS) state.SkipWithError("the board must hold 60 passengers");
}

void BM_LoadLevelWarmPools(benchmark::State& state) {
    auto game = std::make_unique<Game>();
    CheckBoard(state);
    // No frame is stepped between loads, so each one replaces the board left by the last, and
    // anything put off to a later frame is not timed.
    for (auto _ : state) game->controller->LoadLevel(nullptr);
    state.counters["elements"] = static_cast<double>(LevelController::LevelElements().size());
}
BENCHMARK(BM_LoadLevelWarmPools)->Unit(benchmark::kMicrosecond);

void BM_OnMapChangedSteadyState(benchmark::State& state) {
    auto game = std::make_unique<Game>();
    CheckBoard(state);
    // One untimed call first, so that allocations made only on the first pass stay out of the
    // count.
    LevelController::OnMapChanged(false);
    std::size_t before = allocation::Count();
    for (auto _ : state) LevelController::OnMapChanged(false);
    // kAvgIterations divides the total by the iterations: 500 allocations over 1,000 calls would
    // show as 0.5.
    state.counters["allocs/change"] =
        benchmark::Counter(static_cast<double>(allocation::Count() - before), benchmark::Counter::kAvgIterations);
    state.counters["highlighted"] = static_cast<double>(LevelController::HighlightedElements().size());
}
BENCHMARK(BM_OnMapChangedSteadyState)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
