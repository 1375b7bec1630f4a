// Cost of stepping N running tweens for one frame, against tweeny, a virtual-dispatch reference
// and a plain loop over records. Four layouts:
//   0  ordered, restarting: every tween runs 0.5..2 s and starts again when it ends, so the N
//      stay alive and completions are spread over the frames; durations in index order,
//      targets written in order, tween objects in memory in index order;
//   1  shuffled, restarting: layout 0 with durations, targets and the heap order of the
//      engine's and the reference's tween objects shuffled;
//   2  shuffled, long-lived: layout 1 with tweens that outlast the run, which leaves the bare
//      cost of a step;
//   3  ordered, long-lived: layout 0 with tweens that outlast the run.
//
// Every contender does the same work: the float tweens write the same float targets, the
// position tweens (the engine's DOMove and tweeny's three floats) the positions of the same
// transforms.
//
// Counters: time_per_tween (per tween per frame), allocs_per_frame, restarts_per_frame. An engine
// restart makes a new tween object by design; its block comes back from the tween pool, so in
// the steady state nothing allocates.

#include "AllocationCounter.h"

#include "core/init/TweenInitModule.h"
#include "core/tween/EaseFormulas.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>
#include <glm/vec3.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tweenbench {
namespace {

constexpr float FRAME = 0.016f;
constexpr int FRAME_MS = 16;
constexpr int WARMUP_FRAMES = 150;  // longer than the longest tween

struct Layout {
    std::vector<float> durations;
    std::vector<float> phases;       // share of the first run still to go, in (0, 1]
    std::vector<std::size_t> order;  // where tween i writes
};

constexpr int LAYOUT_COUNT = 4;
constexpr float LONG_FACTOR = 1000.0f;

bool Shuffled(int layoutKind) {
    return layoutKind == 1 || layoutKind == 2;
}
bool LongLived(int layoutKind) {
    return layoutKind >= 2;
}

Layout MakeLayout(std::size_t n, int layoutKind) {
    const bool shuffled = Shuffled(layoutKind);
    const float factor = LongLived(layoutKind) ? LONG_FACTOR : 1.0f;
    Layout layout;
    layout.durations.resize(n);
    layout.phases.resize(n);
    layout.order.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        float share = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        layout.durations[i] = (0.5f + 1.5f * share) * factor;
        layout.phases[i] = share;
    }
    std::iota(layout.order.begin(), layout.order.end(), std::size_t{0});
    if (shuffled) {
        std::mt19937 random(42);
        std::shuffle(layout.durations.begin(), layout.durations.end(), random);
        std::shuffle(layout.phases.begin(), layout.phases.end(), random);
        std::shuffle(layout.order.begin(), layout.order.end(), random);
    }
    return layout;
}

// Runs the timed frames and fills in the counters.
template <typename StepFrame>
void Measure(benchmark::State& state, std::size_t n, const std::size_t& restarts, StepFrame step) {
    for (int i = 0; i < WARMUP_FRAMES; ++i) step();
    std::size_t allocationsBefore = allocation::Count();
    std::size_t restartsBefore = restarts;
    for (auto _ : state) step();
    double frames = static_cast<double>(state.iterations());
    // Seconds per tween per frame; printed with an SI prefix ("8.1n" is 8.1 ns).
    state.counters["time_per_tween"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocation::Count() - allocationsBefore) / frames;
    state.counters["restarts_per_frame"] = static_cast<double>(restarts - restartsBefore) / frames;
}

std::unique_ptr<engine::Runtime> MakeEngine(std::size_t n) {
    auto runtime = std::make_unique<engine::Runtime>();
    curbside::TweenInitModule module;
    // Room for the new tweens started in a pass before the finished ones leave at its end.
    module.tweensUpdateCount = static_cast<int>(n + n / 10);
    module.CreateComponent();
    return runtime;
}

// The tween pool hands back the block freed last first, and keeps its blocks from one case to the
// next, in whatever order the previous case left them. So before the tweens of a case are made,
// n tweens of the same kind are made and freed in a chosen order: in address order for the
// ordered layouts, so that the tweens lie in memory in the order they are stepped, and in a
// random order for the shuffled ones, which scatters them the way the reference's objects are
// scattered.
template <typename MakeOne>
void ArrangeTweenMemory(engine::Runtime& runtime, std::size_t n, int layoutKind, MakeOne makeOne) {
    std::vector<curbside::TweenCase::Ptr> made;
    for (std::size_t i = 0; i < n; ++i) made.push_back(makeOne());
    if (Shuffled(layoutKind)) {
        std::mt19937 random(7);
        std::shuffle(made.begin(), made.end(), random);
    } else {
        std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) {
            return std::less<const void*>()(a.get(), b.get());
        });
    }
    // Freed last to first at the end of the next pass, so the first killed is handed out first.
    for (auto& tween : made) tween->Kill();
    made.clear();
    runtime.Step(FRAME);
}

std::vector<engine::Transform*> MakeTransforms(std::size_t n) {
    std::vector<engine::Transform*> transforms;
    for (std::size_t i = 0; i < n; ++i) transforms.push_back(engine::GameObject::Create("Mover")->transform());
    return transforms;
}

struct FloatTweens {
    Layout layout;
    std::vector<float> targets;
    std::size_t restarts = 0;

    // The first run of each tween is cut to its phase, which spreads the start times.
    void Start(std::size_t i, float share = 1) {
        float* target = &targets[layout.order[i]];
        curbside::Tween::DoFloat(0, 1, layout.durations[i] * share, [target](float v) {
            *target = v;
        })->OnComplete([this, i] { Restart(i); });
    }
    void Restart(std::size_t i) {
        ++restarts;
        Start(i);
    }
};

void BM_TweenEngine_Float(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const int layoutKind = static_cast<int>(state.range(1));
    auto runtime = MakeEngine(n);
    ArrangeTweenMemory(*runtime, n, layoutKind, [] { return curbside::Tween::DoFloat(0, 1, 1000, nullptr); });
    FloatTweens tweens{MakeLayout(n, layoutKind), std::vector<float>(n)};
    for (std::size_t i = 0; i < n; ++i) tweens.Start(i, tweens.layout.phases[i]);
    Measure(state, n, tweens.restarts, [&] { runtime->Step(FRAME); });
    benchmark::DoNotOptimize(tweens.targets.data());
}

struct PositionTweens {
    Layout layout;
    std::vector<engine::Transform*> transforms;
    std::vector<bool> outbound;
    std::size_t restarts = 0;

    void Start(std::size_t i, float share = 1) {
        outbound[i] = !outbound[i];
        glm::vec3 goal = outbound[i] ? glm::vec3(1, 2, 3) : glm::vec3(-1, 0, 2);
        curbside::DOMove(transforms[layout.order[i]], goal, layout.durations[i] * share)->OnComplete([this, i] {
            ++restarts;
            Start(i);
        });
    }
};

void BM_TweenEngine_Position(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const int layoutKind = static_cast<int>(state.range(1));
    auto runtime = MakeEngine(n);
    PositionTweens tweens{MakeLayout(n, layoutKind), MakeTransforms(n), std::vector<bool>(n)};
    engine::Transform* any = tweens.transforms.front();
    ArrangeTweenMemory(*runtime, n, layoutKind, [any] { return curbside::DOMove(any, glm::vec3(1, 2, 3), 1000); });
    for (std::size_t i = 0; i < n; ++i) tweens.Start(i, tweens.layout.phases[i]);
    Measure(state, n, tweens.restarts, [&] { runtime->Step(FRAME); });
}

// tweeny keeps durations in 16-bit milliseconds: the long layout is capped at 65 s there.
std::uint16_t Milliseconds(float seconds) {
    return static_cast<std::uint16_t>(std::min(seconds * 1000.0f, 65535.0f));
}

void BM_Tweeny_Float(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Layout layout = MakeLayout(n, static_cast<int>(state.range(1)));
    std::vector<float> targets(n);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        tweens.push_back(
            tweeny::from(0.0f).to(1.0f).during(Milliseconds(layout.durations[i])).via(tweeny::easing::linear));
    for (std::size_t i = 0; i < n; ++i) tweens[i].seek(1.0f - layout.phases[i]);
    std::size_t restarts = 0;
    Measure(state, n, restarts, [&] {
        for (std::size_t i = 0; i < n; ++i) {
            targets[layout.order[i]] = tweens[i].step(FRAME_MS);
            if (tweens[i].progress() >= 1.0f) {
                tweens[i].seek(0.0f);
                ++restarts;
            }
        }
    });
    benchmark::DoNotOptimize(targets.data());
}

void BM_Tweeny_Vec3(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Layout layout = MakeLayout(n, static_cast<int>(state.range(1)));
    engine::Runtime runtime;
    std::vector<engine::Transform*> transforms = MakeTransforms(n);
    std::vector<tweeny::tween<float, float, float>> tweens;
    tweens.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        tweens.push_back(tweeny::from(-1.0f, 0.0f, 2.0f)
                             .to(1.0f, 2.0f, 3.0f)
                             .during(Milliseconds(layout.durations[i]))
                             .via(tweeny::easing::linear));
    for (std::size_t i = 0; i < n; ++i) tweens[i].seek(1.0f - layout.phases[i]);
    std::size_t restarts = 0;
    Measure(state, n, restarts, [&] {
        for (std::size_t i = 0; i < n; ++i) {
            const auto& v = tweens[i].step(FRAME_MS);
            transforms[layout.order[i]]->SetPosition(glm::vec3(v[0], v[1], v[2]));
            if (tweens[i].progress() >= 1.0f) {
                tweens[i].seek(0.0f);
                ++restarts;
            }
        }
    });
}

struct Record {
    float state;
    float duration;
    float start;
    float end;
    float* target;
};

void BM_PlainLoop(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Layout layout = MakeLayout(n, static_cast<int>(state.range(1)));
    std::vector<float> targets(n);
    std::vector<Record> records(n);
    for (std::size_t i = 0; i < n; ++i)
        records[i] = {1 - layout.phases[i], layout.durations[i], 0, 1, &targets[layout.order[i]]};
    std::size_t restarts = 0;
    Measure(state, n, restarts, [&] {
        for (Record& r : records) {
            r.state += FRAME / r.duration;
            if (r.state >= 1) {
                *r.target = r.end;
                r.state = 0;
                ++restarts;
            } else {
                *r.target = r.start + (r.end - r.start) * r.state;
            }
        }
    });
    benchmark::DoNotOptimize(targets.data());
}

class VirtualTween {
public:
    virtual ~VirtualTween() = default;
    virtual bool Step(float deltaTime) = 0;
};

class VirtualFloatTween final : public VirtualTween {
public:
    VirtualFloatTween(float state, float duration, float* target, float (*ease)(float))
        : state(state), duration(duration), target(target), ease(ease) {}
    bool Step(float deltaTime) override {
        state += deltaTime / duration;
        bool done = state >= 1;
        *target = start + (end - start) * ease(done ? 1.0f : state);
        if (done) state = 0;
        return done;
    }

private:
    float state;
    float duration;
    float start = 0;
    float end = 1;
    float* target;
    float (*ease)(float);
};

void BM_VirtualReference(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Layout layout = MakeLayout(n, static_cast<int>(state.range(1)));
    std::vector<float> targets(n);
    std::vector<std::unique_ptr<VirtualTween>> tweens(n);
    // Allocated in the order of the layout, so a shuffled layout also scatters the heap order.
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t i = layout.order[k];
        tweens[i] = std::make_unique<VirtualFloatTween>(1 - layout.phases[i], layout.durations[i],
                                                        &targets[layout.order[i]], &curbside::EaseFormulas::Linear);
    }
    std::size_t restarts = 0;
    Measure(state, n, restarts, [&] {
        for (auto& tween : tweens)
            if (tween->Step(FRAME)) ++restarts;
    });
    benchmark::DoNotOptimize(targets.data());
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"", "layout"});
    for (int n : {1000, 10000})
        for (int layout = 0; layout < LAYOUT_COUNT; ++layout) b->Args({n, layout});
}

BENCHMARK(BM_TweenEngine_Float)->Apply(Sizes);
BENCHMARK(BM_TweenEngine_Position)->Apply(Sizes);
BENCHMARK(BM_Tweeny_Float)->Apply(Sizes);
BENCHMARK(BM_Tweeny_Vec3)->Apply(Sizes);
BENCHMARK(BM_PlainLoop)->Apply(Sizes);
BENCHMARK(BM_VirtualReference)->Apply(Sizes);

}  // namespace
}  // namespace tweenbench

// The contenders are compared within one run, and this machine's host now and then slows
// everything down for seconds at a time: unless told otherwise, the repetitions of all cases are
// run in a random order, so that such a stretch falls on all of them alike. For the comparison
// table: --benchmark_repetitions=9 --benchmark_min_time=0.2, and each case's median.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    const std::string_view interleaving = "--benchmark_enable_random_interleaving";
    bool chosen = false;
    for (char* arg : args) chosen = chosen || std::string_view(arg).starts_with(interleaving);
    std::string interleaved = std::string(interleaving) + "=true";
    if (!chosen) args.push_back(interleaved.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
