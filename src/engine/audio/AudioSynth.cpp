/*
 * Turns a recipe of layers and notes into mono samples. Render only works out the length and puts
 * a SynthRenderJob inside a deferred clip. When the clip is first used, the job adds one note
 * after another into a shared buffer through RenderNote, and Finish then scales, fades and clamps
 * the sum. Finish has to come last, since it measures the peak of the whole. The noise seed
 * advances once per note, so the samples do not depend on how the work is split between Step
 * calls.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// Smooths the jump of a square or saw edge over one sample on each side of it.
double PolyBlep(double t, double dt) {
    // t is the phase and dt the phase step per sample. The correction runs from -1 up to 0 just
    // after the edge, and from 0 up to 1 just before it. With dt 0.1, t 0.05 gives -0.25 and t
    // 0.95 gives 0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Oscillator {
    double phase = 0;  // cycles, 0..1
    float triangleState = 0;

    float Next(SynthWave wave, double dt, double phaseOffset, float pulseWidth, std::uint32_t& noise) {
        double p = phase + phaseOffset;
        // FM can push the phase below 0 or past 1; floor wraps both ways, so -0.25 becomes 0.75.
        p -= std::floor(p);
        float out = 0;
        switch (wave) {
            case SynthWave::Sine:
                out = static_cast<float>(std::sin(TWO_PI * p));
                break;
            case SynthWave::Triangle:
                out = static_cast<float>(1.0 - 4.0 * std::abs(p - 0.5));
                break;
            case SynthWave::Saw:
                out = static_cast<float>(2.0 * p - 1.0 - PolyBlep(p, dt));
                break;
            case SynthWave::Square: {
                // Moves the falling edge to phase 0 so that PolyBlep can smooth it too: at width
                // 0.25, p = 0.25 gives q = 0. The rising edge is added and the falling one
                // subtracted.
                double q = p + (1.0 - pulseWidth);
                q -= std::floor(q);
                out = static_cast<float>((p < pulseWidth ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(q, dt));
                break;
            }
            case SynthWave::Noise:
                // A xorshift step. A state of 0 would stay 0, which is why RenderNote sets the
                // seed's lowest bit.
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                out = static_cast<float>(noise) / 2147483648.0f - 1.0f;
                break;
        }
        phase += dt;
        phase -= std::floor(phase);
        return out;
    }
};

// Two one-pole sections: a gentle 12 dB per octave.
struct Filter {
    float a = 0;  // 0: off
    float s1 = 0;
    float s2 = 0;
    static float Coefficient(float cutoff, int frequency) {
        if (cutoff <= 0) return 0;
        // The one-pole coefficient for a cutoff in Hz: 1000 Hz at a rate of 48000 gives 1 -
        // exp(-0.131), about 0.123.
        return 1.0f - std::exp(static_cast<float>(-TWO_PI) * cutoff / static_cast<float>(frequency));
    }
    float Low(float x) {
        s1 += a * (x - s1);
        s2 += a * (s1 - s2);
        return s2;
    }
};

// The note's level at time t: a linear attack, an exponential decay towards sustain, then the
// release once length has passed. Decay leaves under 1% of the gap after its set time, as exp(-5)
// is about 0.007. Zero times skip their stage and so are not divided by.
float Envelope(const SynthEnvelope& e, float t, float length) {
    auto held = [&](float at) {
        if (at < e.attack) return at / e.attack;
        const float d = at - e.attack;
        if (e.decay <= 0) return e.sustain;
        return e.sustain + (1.0f - e.sustain) * std::exp(-5.0f * d / e.decay);
    };
    if (t < length) return held(t);
    if (e.release <= 0) return 0.0f;
    const float r = t - length;
    if (r >= e.release) return 0.0f;
    // Exponential fall, bent to reach exactly zero at the release's end.
    const float k = std::exp(-5.0f * r / e.release) - std::exp(-5.0f) * (r / e.release);
    // The release falls from the level reached at the note's end, not from sustain: a note of 0.05
    // s with an attack of 0.1 s releases from 0.5.
    return held(length) * std::max(k, 0.0f);
}

}  // namespace

float AudioSynth::Length(const SynthClipRecipe& recipe) {
    if (recipe.duration > 0) return std::min(recipe.duration, SynthClipRecipe::MAX_SECONDS);
    float end = 0;
    for (const SynthLayer& layer : recipe.layers)
        for (const SynthNote& n : layer.notes) end = std::max(end, n.start + n.length + layer.envelope.release);
    // Leaves a hundredth of a second after the last release: start 1, length 0.5 and release 0.25
    // give 1.76 s before the cap.
    return std::min(end + 0.01f, SynthClipRecipe::MAX_SECONDS);
}

void AudioSynth::RenderNote(const SynthLayer& layer, const SynthNote& note, int frequency, std::uint32_t seed,
                            bool wrap, std::vector<float>& out) {
    const int total = static_cast<int>(out.size());
    const int first = static_cast<int>(std::lround(note.start * frequency));
    const float span = note.length + layer.envelope.release;
    // A looping clip lets a note run past the end, but for one full loop at most; otherwise the
    // note is cut where the buffer ends.
    const int frames = std::min(static_cast<int>(span * static_cast<float>(frequency)), wrap ? total : total - first);
    if (frames <= 0 || first >= total) return;
    const int unison = std::max(layer.unison, 1);
    std::vector<Oscillator> oscillators(static_cast<std::size_t>(unison));
    Oscillator modulator;
    Filter low{Filter::Coefficient(layer.lowpass, frequency)};
    Filter high{Filter::Coefficient(layer.highpass, frequency)};
    std::uint32_t noise = seed | 1u;
    const double invRate = 1.0 / frequency;
    // Divided by the unison count, so that stacking oscillators does not raise the largest
    // possible level.
    const float level = layer.gain * note.velocity / static_cast<float>(unison);
    std::vector<double> ratios(static_cast<std::size_t>(unison), 1.0);
    // Spreads the oscillators evenly in cents around the note: three with a spread of 20 sit at
    // -10, 0 and +10. The test for more than one keeps unison - 1 from being a zero divisor.
    for (int u = 0; u < unison && unison > 1; ++u)
        ratios[u] = std::exp2(layer.spread * (static_cast<float>(u) / (unison - 1) - 0.5f) / 1200.0);
    const bool bends = layer.slide != 0 || layer.vibratoDepth > 0;
    const bool fmOn = layer.fmRatio > 0 && layer.fmIndex > 0;
    double hz = note.frequency * std::exp2(layer.detune / 1200.0);
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i * invRate);
        if (bends) {
            // The bent pitch is rebuilt from the note's frequency for each sample, so detune is
            // counted again here, in semitones.
            float semis = layer.detune / 100.0f;
            if (layer.slide != 0)
                semis += layer.slideTime > 0 ? layer.slide * std::min(t / layer.slideTime, 1.0f) : layer.slide;
            if (layer.vibratoDepth > 0)
                semis += layer.vibratoDepth / 100.0f * static_cast<float>(std::sin(TWO_PI * layer.vibratoRate * t));
            hz = note.frequency * std::exp2(semis / 12.0);
        }
        double fm = 0;
        if (fmOn) {
            const float index = layer.fmIndex * std::exp(-layer.fmDecay * t);
            // The index is in radians while Next takes its offset in cycles, hence the division.
            fm = index * modulator.Next(SynthWave::Sine, hz * layer.fmRatio * invRate, 0, 0.5f, noise) / TWO_PI;
        }
        float sample = 0;
        for (int u = 0; u < unison; ++u)
            sample += oscillators[u].Next(layer.wave, hz * ratios[u] * invRate, fm, layer.pulseWidth, noise);
        sample *= level * Envelope(layer.envelope, t, note.length);
        if (low.a > 0) sample = low.Low(sample);
        // What the low-pass lets through is taken away, which leaves the highs. It works on the
        // sample after the first filter, so both can shape one note.
        if (high.a > 0) sample -= high.Low(sample);
        // In a loop the tail lands on the beginning: frame 1050 of a buffer of 1000 is added at
        // 50, so a release carries over the seam.
        const int at = first + i;
        if (at < total)
            out[at] += sample;
        else if (wrap)
            out[at % total] += sample;
    }
}

void AudioSynth::Finish(const SynthClipRecipe& recipe, int frequency, std::vector<float>& out) {
    float peak = 0;
    for (float& s : out) {
        s *= recipe.gain;
        peak = std::max(peak, std::abs(s));
    }
    // A set peak decides the final loudness: a measured 0.5 with a wanted 0.9 scales by 1.8. A
    // silent buffer keeps 1 to avoid dividing by zero.
    const float scale = recipe.peak > 0 && peak > 0 ? recipe.peak / peak : 1.0f;
    // One millisecond, 48 frames at 48000 Hz, and at most half the clip so that the two fades do
    // not overlap. A loop gets none, as it would dip at each seam.
    const int fade = recipe.loop ? 0 : std::min<int>(frequency / 1000, static_cast<int>(out.size()) / 2);
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        float f = scale;
        if (i < fade) f *= static_cast<float>(i) / fade;
        if (n - 1 - i < fade) f *= static_cast<float>(n - 1 - i) / fade;
        out[i] = std::clamp(out[i] * f, -1.0f, 1.0f);
    }
}

AudioClipPtr AudioSynth::Render(const std::string& name, const SynthClipRecipe& recipe, int frequency) {
    // Made when first played: a run that plays a sound never (one without a window plays none)
    // makes none.
    const int rate = std::clamp(frequency, AudioClip::MIN_FREQUENCY, AudioClip::MAX_FREQUENCY);
    // Must match the buffer length SynthRenderJob computes, or the deferred clip would cut or pad
    // the result.
    const int frames = static_cast<int>(static_cast<std::size_t>(Length(recipe) * static_cast<float>(rate)));
    // The recipe is captured by copy, because the callback may run long after the caller's own is
    // gone.
    return AudioClip::CreateDeferred(name, rate, frames, [name, recipe, rate] {
        SynthRenderJob job(name, recipe, rate);
        job.Step();
        const AudioClipPtr clip = job.Clip();
        if (!clip) return std::vector<float>();
        return std::vector<float>(clip->data(), clip->data() + clip->samples());
    });
}

// The length is read from the recipe member, as the parameter has been moved from by then. This
// relies on recipe and rate being declared before out.
SynthRenderJob::SynthRenderJob(std::string name, SynthClipRecipe clipRecipe, int frequency)
    : clipName(std::move(name)),
      recipe(std::move(clipRecipe)),
      rate(std::clamp(frequency, AudioClip::MIN_FREQUENCY, AudioClip::MAX_FREQUENCY)),
      out(static_cast<std::size_t>(AudioSynth::Length(recipe) * static_cast<float>(rate)), 0.0f) {}

bool SynthRenderJob::Step(double budgetSeconds) {
    if (done) return true;
    const auto start = std::chrono::steady_clock::now();
    bool first = true;
    while (layer < recipe.layers.size()) {
        const SynthLayer& current = recipe.layers[layer];
        if (note >= current.notes.size()) {
            ++layer;
            note = 0;
            continue;
        }
        // The first note of a call skips the clock, so even a budget of 0 makes progress.
        if (!first && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= budgetSeconds)
            return false;
        first = false;
        AudioSynth::RenderNote(current, current.notes[note++], rate, seed += 0x6d2b79f5u, recipe.loop, out);
    }
    AudioSynth::Finish(recipe, rate, out);
    clip = AudioClip::Create(clipName, rate, 1, std::move(out));
    done = true;
    return true;
}

}  // namespace engine
