// Laying the ground of a 9 x 12 board with a few walls once the pools have grown: part of every
// level load. Beside it, the pool's own take on the same number of clones, which searches from
// the first clone every time, to show what the generation avoids.

#include "FullBoard.h"
#include "board/TileManager.h"
#include "core/pool/PoolManager.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"

namespace {

using curbside::ElementTypeMap;
using curbside::TileManager;

ElementTypeMap MakeBoard() {
    return benchboard::FullBoardMap();
}

engine::Prefab Empty(const std::string& name) {
    return engine::Prefab(name, [name](engine::Transform* parent) { return engine::GameObject::Create(name, parent); });
}

curbside::TileData TileSet() {
    curbside::TileData data;
    data.cellPrefab = Empty("Cell");
    data.borderPrefab = Empty("Border");
    data.innerCornerPrefab = Empty("Inner Corner");
    data.outerCornerPrefab = Empty("Outer Corner");
    return data;
}

int PiecesInUse(const TileManager::TilePool* pool) {
    int count = 0;
    for (const auto& clone : pool->pooledObjects())
        if (clone.Get() && clone.Get()->activeSelf()) ++count;
    return count;
}

void BM_GenerateTileMap(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject::Create("Pool Manager")->AddComponent<curbside::PoolManager>();
    const ElementTypeMap map = MakeBoard();
    TileManager tiles;
    tiles.Init(TileSet());
    tiles.GenerateTileMap(map);  // the pools grow to this board here
    const int spawned = curbside::PoolManager::SpawnedObjectsAmount();
    const std::size_t before = allocation::Count();
    for (auto _ : state) tiles.GenerateTileMap(map);
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocation::Count() - before), benchmark::Counter::kAvgIterations);
    state.counters["new_clones"] = curbside::PoolManager::SpawnedObjectsAmount() - spawned;
    state.counters["cells"] = PiecesInUse(tiles.CellPool());
    state.counters["borders"] = PiecesInUse(TileManager::BorderPool());
    state.counters["corners"] = PiecesInUse(tiles.InnerCornerPool()) + PiecesInUse(tiles.OuterCornerPool());
}
BENCHMARK(BM_GenerateTileMap)->Unit(benchmark::kMicrosecond);

// Returning a grown pool and taking state.range(0) clones from it through the pool's own call.
void BM_PoolTakeEveryClone(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject::Create("Pool Manager")->AddComponent<curbside::PoolManager>();
    const int count = static_cast<int>(state.range(0));
    auto* pool =
        curbside::PoolManager::AddPool<engine::Transform>(curbside::PoolSettings("Cell", Empty("Cell"), count, true));
    for (auto _ : state) {
        pool->ReturnToPoolEverything(false);
        for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(pool->GetPooledComponent());
    }
}
BENCHMARK(BM_PoolTakeEveryClone)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
