// The mixer's cost in the device callback: eight voices mixed into 512-frame buffers at 48 kHz,
// reported as the share of one core that real-time playback takes; and the synthesiser's cost
// of making the game's clips at start-up.

#include "AllocationCounter.h"

#include "core/audio/AudioSettings.h"
#include "engine/audio/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int FREQUENCY = 48000;
constexpr int BUFFER = 512;

engine::AudioClipPtr Tone(float hz, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * FREQUENCY));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * std::sin(6.2831853f * hz * i / FREQUENCY);
    return engine::AudioClip::Create("tone", FREQUENCY, 1, std::move(s));
}

// state.range(0): voices; state.range(1): 1 to play them off pitch (resampled) with volume ramps.
void BM_Mixer_Voices(benchmark::State& state) {
    engine::AudioMixer mixer;
    const int voices = static_cast<int>(state.range(0));
    const bool resampled = state.range(1) != 0;
    std::vector<engine::VoiceHandle> handles;
    for (int v = 0; v < voices; ++v) {
        auto h = mixer.CreateVoice();
        mixer.SetClip(h, Tone(220.0f * (v + 1), 2.0f));
        mixer.SetLoop(h, true);
        if (resampled) mixer.SetPitch(h, 0.8f + 0.07f * v);
        mixer.Play(h);
        handles.push_back(h);
    }
    std::vector<float> out(2 * BUFFER);
    const std::size_t before = allocation::Count();
    int buffer = 0;
    for (auto _ : state) {
        if (resampled) mixer.SetVolume(handles[buffer % voices], (buffer % 7) / 7.0f);
        mixer.Mix(out.data(), BUFFER);
        benchmark::DoNotOptimize(out.data());
        ++buffer;
    }
    const double bufferSeconds = static_cast<double>(BUFFER) / FREQUENCY;
    // Seconds of mixing per second of sound, in percent: what real-time playback costs a core.
    state.counters["core%"] = benchmark::Counter(bufferSeconds * static_cast<double>(state.iterations()) / 100.0,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/buffer"] =
        benchmark::Counter(static_cast<double>(allocation::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Mixer_Voices)->Args({8, 0})->Args({8, 1})->Args({32, 1});

void BM_Synth_GameClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(curbside::AudioSettings::Load());
}
BENCHMARK(BM_Synth_GameClips)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
