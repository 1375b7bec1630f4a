#pragma once
// The description the synthesiser renders a clip from: layers of oscillators playing notes,
// each layer with its waveform, envelope, pitch slide, vibrato, FM and filters. Read from JSON;
// every number is range-checked, since the description comes from a content file.
//
// JSON form (all fields but "layers" optional):
//   {"duration": 0, "loop": false, "gain": 1, "peak": 0, "bpm": 120, "stepsPerBeat": 4,
//    "layers": [{"wave": "sine", "gain": 1, "pulseWidth": 0.5, "detune": 0, "unison": 1,
//                "spread": 0, "slide": 0, "slideTime": 0, "vibrato": {"rate": 0, "depth": 0},
//                "fm": {"ratio": 0, "index": 0, "decay": 0}, "lowpass": 0, "highpass": 0,
//                "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.7, "release": 0.1},
//                "notes": [{"pitch": "E6", "start": 0, "length": 0.1, "velocity": 1}],
//                "sequence": {"steps": "C3 . G3:2 C4+E4", "start": 0, "repeat": 1}}]}
// Pitches are note names ("C4", "F#5", "Bb3"; A4 = 440 Hz) or numbers of hertz. A sequence
// token is a pitch, a chord joined by '+', or '.' for a rest, optionally ':' and a length in
// steps; one step lasts 60 / bpm / stepsPerBeat seconds.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SynthWave { Sine, Triangle, Square, Saw, Noise };

struct SynthEnvelope {
    float attack = 0.005f;  // seconds, linear rise
    float decay = 0.1f;     // seconds to fall (exponentially) close to the sustain level
    float sustain = 0.7f;   // level held until the note's length ends
    float release = 0.1f;   // seconds to fade out after the note's length
};

struct SynthNote {
    float frequency = 440;
    float start = 0;      // seconds from the clip's start
    float length = 0.1f;  // seconds before the release begins
    float velocity = 1;
};

struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    float gain = 1;
    float pulseWidth = 0.5f;  // square duty cycle
    float detune = 0;         // cents
    int unison = 1;           // voices per note, spread evenly over `spread` cents
    float spread = 0;
    float slide = 0;  // semitones reached after slideTime
    float slideTime = 0;
    float vibratoRate = 0;   // hertz
    float vibratoDepth = 0;  // cents
    float fmRatio = 0;       // modulator frequency / note frequency; 0 switches FM off
    float fmIndex = 0;
    float fmDecay = 0;  // 1/seconds: how fast the FM brightness fades
    float lowpass = 0;  // cutoff in hertz; 0 is off
    float highpass = 0;
    SynthEnvelope envelope;
    std::vector<SynthNote> notes;
};

struct SynthClipRecipe {
    static constexpr float MAX_SECONDS = 30;
    static constexpr std::size_t MAX_LAYERS = 32;
    static constexpr std::size_t MAX_NOTES = 4096;

    float duration = 0;  // 0: until the last release ends
    bool loop = false;   // tails past the end wrap to the start, for a seamless loop
    float gain = 1;
    float peak = 0;  // when > 0 the clip is scaled so that its loudest sample is this
    std::vector<SynthLayer> layers;

    // False, with the offending field in error, for a bad description; out is untouched then.
    static bool FromJson(const nlohmann::json& json, SynthClipRecipe& out, std::string& error);
    // A note name or a number of hertz, within 20 Hz .. 20 kHz.
    static bool ParsePitch(std::string_view text, float& hertz);
};

}  // namespace engine
