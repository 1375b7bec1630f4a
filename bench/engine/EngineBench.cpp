// The cost of the frame loop itself and of making and freeing objects.

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

class Idle : public engine::Behaviour {};
class IdleToo : public engine::Behaviour {};

void BM_RuntimeStep_IdleBehaviours(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
    rt.Step(1.0 / 60);  // past Start
    for (auto _ : state) rt.Step(1.0 / 60);
    state.SetLabel("per frame");
}
BENCHMARK(BM_RuntimeStep_IdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

// An object with a transform and two behaviours, made and destroyed in batches of 1,000 with
// the end-of-frame destruction included; reported per object.
void BM_CreateDestroyObject(benchmark::State& state) {
    engine::Runtime rt;
    constexpr int BATCH = 1000;
    std::vector<engine::GameObject*> made(BATCH);
    for (auto _ : state) {
        for (int i = 0; i < BATCH; ++i) {
            made[i] = engine::GameObject::Create("o");
            made[i]->AddComponent<Idle>();
            made[i]->AddComponent<IdleToo>();
        }
        for (auto* o : made) engine::Destroy(o);
        rt.Step(0);
    }
    state.SetItemsProcessed(state.iterations() * BATCH);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * BATCH), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateDestroyObject)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
