#pragma once
// Renders a SynthClipRecipe into a mono clip: every note of every layer is an oscillator (with
// band-limited edges for square and saw) shaped by its envelope, pitch slide, vibrato and FM,
// then filtered, summed, scaled and - for one-shots - faded in and out over a millisecond so
// that no clip starts or ends with a click.

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthClipRecipe.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace engine {

// One clip rendered a few notes at a time, so that a long piece can be made over several frames
// without holding one of them up; the samples are those Render gives, to the bit.
class SynthRenderJob {
public:
    SynthRenderJob(std::string name, SynthClipRecipe recipe, int frequency = 48000);
    // Renders notes until budgetSeconds of real time are spent (at least one note); true once
    // the clip is made.
    bool Step(double budgetSeconds = std::numeric_limits<double>::infinity());
    bool IsDone() const { return done; }
    AudioClipPtr Clip() const { return clip; }  // null until done (or when the clip was refused)

private:
    std::string clipName;
    SynthClipRecipe recipe;
    int rate;
    std::vector<float> out;
    std::uint32_t seed = 0x9e3779b9u;
    std::size_t layer = 0;
    std::size_t note = 0;
    AudioClipPtr clip;
    bool done = false;
};

class AudioSynth {
public:
    static AudioClipPtr Render(const std::string& name, const SynthClipRecipe& recipe, int frequency = 48000);
    // The clip's length: the duration if set, else the end of the last release (capped).
    static float Length(const SynthClipRecipe& recipe);

private:
    friend class SynthRenderJob;
    static void RenderNote(const SynthLayer& layer, const SynthNote& note, int frequency, std::uint32_t seed, bool wrap,
                           std::vector<float>& out);
    static void Finish(const SynthClipRecipe& recipe, int frequency, std::vector<float>& out);
};

}  // namespace engine
