// Taking a clone from a grown pool and returning it: the cost every board element, particle and
// flying coin pays, and the heap allocations it makes (there should be none).

#include "core/pool/PoolGeneric.h"
#include "core/pool/PoolManager.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace {

class Marker : public engine::Behaviour {};

engine::Prefab Template(bool withChild) {
    return engine::Prefab("Box", [withChild](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("Box", parent);
        go->AddComponent<Marker>();
        if (withChild) engine::GameObject::Create("Child", go->transform());
        return go;
    });
}

// state.range(0): clones already busy ahead of the free one (the linear scan's cost);
// state.range(1): 1 when the template has a child object.
void BM_Pool_TakeReturn(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject::Create("Pool Manager")->AddComponent<curbside::PoolManager>();
    const int busy = static_cast<int>(state.range(0));
    auto* pool =
        curbside::PoolManager::AddPool<Marker>(curbside::PoolSettings("Box", Template(state.range(1)), busy + 1, true));
    for (int i = 0; i < busy; ++i) pool->GetPooledComponent();
    pool->GetPooledComponent()->gameObject()->SetActive(false);  // the pool has grown: warm
    const std::size_t before = allocation::Count();
    for (auto _ : state) {
        Marker* m = pool->GetPooledComponent();
        benchmark::DoNotOptimize(m);
        m->gameObject()->SetActive(false);
    }
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocation::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Pool_TakeReturn)->Args({0, 0})->Args({8, 0})->Args({64, 0})->Args({0, 1});

void BM_Pool_TakeReturnWithPosition(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject::Create("Pool Manager")->AddComponent<curbside::PoolManager>();
    curbside::Pool* pool = curbside::PoolManager::AddPool(curbside::PoolSettings("Box", Template(false), 4, true));
    pool->GetPooledObject()->SetActive(false);
    const std::size_t before = allocation::Count();
    float x = 0;
    for (auto _ : state) {
        engine::GameObject* o = pool->GetPooledObject(glm::vec3(x += 1.0f, 0, 0));
        benchmark::DoNotOptimize(o);
        o->SetActive(false);
    }
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocation::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Pool_TakeReturnWithPosition);

// The floor under every take: activating and deactivating the same object directly.
void BM_ActivateDeactivateOnly(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject* o = engine::Instantiate(Template(false));
    for (auto _ : state) {
        o->SetActive(false);
        o->SetActive(true);
    }
}
BENCHMARK(BM_ActivateDeactivateOnly);

}  // namespace

BENCHMARK_MAIN();
