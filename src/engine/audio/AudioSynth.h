#pragma once
// Renders a SynthClipRecipe into a mono clip: every note of every layer is an oscillator (with
// band-limited edges for square and saw) shaped by its envelope, pitch slide, vibrato and FM,
// then filtered, summed, scaled and - for one-shots - faded in and out over a millisecond so
// that no clip starts or ends with a click.

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthClipRecipe.h"

#include <string>
#include <vector>

namespace engine {

class AudioSynth {
public:
    static AudioClipPtr Render(const std::string& name, const SynthClipRecipe& recipe, int frequency = 48000);
    // The clip's length: the duration if set, else the end of the last release (capped).
    static float Length(const SynthClipRecipe& recipe);

private:
    static void RenderNote(const SynthLayer& layer, const SynthNote& note, int frequency, std::uint32_t seed, bool wrap,
                           std::vector<float>& out);
    static void Finish(const SynthClipRecipe& recipe, int frequency, std::vector<float>& out);
};

}  // namespace engine
