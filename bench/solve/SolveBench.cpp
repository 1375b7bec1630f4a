// The solver on every shipped level (the verdict, the best line and the sampled lines, in each
// mode a level declares) and on the busy 9 x 12 board with 60 passengers and twenty buses.

#include "FullBoard.h"
#include "SolverSearch.h"
#include "board/LevelFileReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

using curbside::LevelData;
using curbside::LevelElement;
using curbside::solve::PlayMode;
using curbside::solve::SolverModel;
using curbside::solve::SolverSearch;
using curbside::solve::Verdict;

std::vector<LevelData> ShippedLevels() {
    const std::filesystem::path folder = std::filesystem::path(CURBSIDE_BENCH_CONTENT_DIR) / "levels";
    std::ifstream file(folder / "database.json");
    nlohmann::json database = nlohmann::json::parse(file, nullptr, false);
    std::vector<LevelData> levels;
    if (!database.is_object() || !database["levels"].is_array()) return levels;
    for (const auto& name : database["levels"]) {
        LevelData level;
        std::vector<curbside::LevelIssue> issues;
        if (curbside::LevelFileReader::ReadFile(folder / name.get<std::string>(), level, issues))
            levels.push_back(std::move(level));
    }
    return levels;
}

void AllShippedLevels(benchmark::State& state) {
    const std::vector<LevelData> levels = ShippedLevels();
    if (levels.empty()) state.SkipWithError("no shipped levels");
    for (auto _ : state) {
        int won = 0;
        for (const LevelData& level : levels) {
            for (PlayMode mode : {PlayMode::Bus, PlayMode::DockOnly}) {
                if (mode == PlayMode::DockOnly && !level.DockOnly()) continue;
                SolverModel model(level, mode);
                SolverSearch search(model);
                won += search.Analyse().best.verdict == Verdict::Winnable;
            }
        }
        benchmark::DoNotOptimize(won);
    }
    state.counters["levels"] = static_cast<double>(levels.size());
}
BENCHMARK(AllShippedLevels)->Unit(benchmark::kMillisecond);

// The shared busy board with two passengers recoloured so that every colour comes in threes
// (the back-most red turns yellow, the back-most purple pink), and its buses in the order in
// which each colour's third passenger stands nearer the exit.
LevelData FullBoardWithBuses() {
    LevelData level = benchboard::FullBoardLevel();
    auto recolourLast = [&](LevelElement::Type from, LevelElement::Type to) {
        for (auto cell = level.elementsData.rbegin(); cell != level.elementsData.rend(); ++cell)
            if (cell->elementType == from) {
                cell->elementType = to;
                return;
            }
    };
    recolourLast(LevelElement::Type::Block_Red, LevelElement::Type::Block_Yellow);
    recolourLast(LevelElement::Type::Block_Purple, LevelElement::Type::Block_Pink);
    std::map<LevelElement::Type, int> seen;
    for (const curbside::ElementData& cell : level.elementsData)
        if (LevelElement::IsCharacterElement(cell.elementType) && ++seen[cell.elementType] % 3 == 0)
            level.busSpawnQueue.push_back(cell.elementType);
    return level;
}

void FullBoardSixtyPassengers(benchmark::State& state) {
    const LevelData level = FullBoardWithBuses();
    SolverModel model(level, PlayMode::Bus);
    if (model.TotalPassengers() != benchboard::FULL_BOARD_PASSENGERS || !model.ColourCountsMatch())
        state.SkipWithError("the board must hold 60 passengers that fill its buses");
    for (auto _ : state) {
        SolverSearch search(model);
        auto report = search.Analyse();
        if (report.best.verdict != Verdict::Winnable) state.SkipWithError("the board must be winnable");
        benchmark::DoNotOptimize(report.states);
    }
}
BENCHMARK(FullBoardSixtyPassengers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
