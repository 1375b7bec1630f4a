/*
 * Checks the path from a JSON description to sound: the text is parsed into a recipe, the recipe
 * is rendered to a clip, and the clip's samples are measured. The recipe tests cover pitches,
 * error places and the timing of sequences. The synth tests judge a clip by simple measures such
 * as zero crossings and peak rather than by stored samples. The last two tests cover clips whose
 * samples are made only when first read.
 */
#include "engine/audio/AudioSynth.h"
#include "engine/audio/SynthClipRecipe.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::AudioSynth;
using engine::SynthClipRecipe;

namespace {

// A refused recipe fails the test through EXPECT_TRUE but does not stop it, because ASSERT cannot
// be used in a function that returns a value. The caller then goes on with whatever the recipe
// holds.
SynthClipRecipe Read(const char* text) {
    SynthClipRecipe recipe;
    std::string error;
    EXPECT_TRUE(SynthClipRecipe::FromJson(nlohmann::json::parse(text), recipe, error)) << error;
    return recipe;
}

// Counts sign changes between neighbouring samples in [from, to). Zero counts as positive, so a
// wave that falls to zero and rises again adds nothing.
int ZeroCrossings(const engine::AudioClip& clip, int from, int to) {
    int n = 0;
    for (int i = from + 1; i < to; ++i)
        if ((clip.Sample(i - 1) < 0) != (clip.Sample(i) < 0)) ++n;
    return n;
}

// Takes the absolute value, so a deep trough counts as much as a high crest.
float Peak(const engine::AudioClip& clip) {
    float p = 0;
    for (int i = 0; i < clip.samples(); ++i) p = std::max(p, std::abs(clip.Sample(i)));
    return p;
}

}  // namespace

TEST(SynthClipRecipeTest, ReadsNoteNamesAndHertz) {
    struct Case {
        const char* text;
        bool ok;
        float hertz;
    };
    // Note names follow equal temperament around A4 = 440: C4 lies nine semitones lower, 440 *
    // 2^(-9/12) = 261.626. Plain numbers are hertz and have limits, as 440 is taken while 15 and
    // 30000 are refused.
    const std::vector<Case> cases = {
        {"A4", true, 440.0f}, {"C4", true, 261.626f}, {"F#5", true, 739.989f}, {"Bb3", true, 233.082f},
        {"a5", true, 880.0f}, {"440", true, 440.0f},  {"H4", false, 0},        {"C#", false, 0},
        {"C10", false, 0},    {"", false, 0},         {"15", false, 0},        {"30000", false, 0},
        {"C4x", false, 0},
    };
    for (const Case& c : cases) {
        // No pitch is negative, so a text that is accepted without its value being written fails
        // the comparison below.
        float hz = -1;
        EXPECT_EQ(SynthClipRecipe::ParsePitch(c.text, hz), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(hz, c.hertz, 0.01f) << c.text;
        }
    }
}

TEST(SynthClipRecipeTest, BadDescriptionsNameTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    const std::vector<Case> cases = {
        {R"({})", "layers"},
        {R"({"layers": []})", "layers"},
        {R"({"gain": -1, "layers": [{}]})", "gain"},
        {R"({"layers": [{"wave": "organ"}]})", "layers[0].wave"},
        {R"({"layers": [{"gain": "loud"}]})", "layers[0].gain"},
        {R"({"layers": [{}, {"envelope": {"sustain": 2}}]})", "layers[1].envelope.sustain"},
        {R"({"layers": [{"notes": [{"pitch": "Q1"}]}]})", "layers[0].notes[0].pitch"},
        {R"({"layers": [{"notes": [{"pitch": "C4", "start": 99}]}]})", "layers[0].notes[0].start"},
        {R"({"layers": [{"sequence": {"steps": "C4 x"}}]})", "layers[0].sequence.steps"},
        {R"({"layers": [{"sequence": {"steps": "C4:0"}}]})", "layers[0].sequence.steps"},
        {R"({"layers": [{"sequence": {"steps": "C4", "repeat": 5000}}]})", "layers[0].sequence.repeat"},
    };
    for (const Case& c : cases) {
        SynthClipRecipe recipe;
        // A value no case contains, used to show that a failed read leaves the caller's recipe as
        // it was.
        recipe.gain = 0.123f;
        std::string error;
        EXPECT_FALSE(SynthClipRecipe::FromJson(nlohmann::json::parse(c.json), recipe, error)) << c.json;
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // message must open with the path of the bad field. Indices in the path count from 0.
        EXPECT_EQ(error.rfind(c.field, 0), 0u) << c.json << " -> " << error;
        EXPECT_FLOAT_EQ(recipe.gain, 0.123f);  // untouched
    }
}

// At 120 beats a minute with two steps a beat, a step is 0.25 s. C4 takes step 0, the dot rests
// through step 1, E4 and G4 share step 2, and A4:2 fills steps 3 and 4. A pass is therefore five
// steps, or 1.25 s, and the second one begins at 2.25 s.
TEST(SynthClipRecipeTest, SequencesLayNotesOnTheStepGrid) {
    SynthClipRecipe recipe = Read(R"({"bpm": 120, "stepsPerBeat": 2, "layers": [
        {"sequence": {"steps": "C4 . E4+G4 A4:2", "start": 1, "repeat": 2, "length": 0.5}}]})");
    const auto& notes = recipe.layers[0].notes;
    ASSERT_EQ(notes.size(), 8u);  // four notes per pass
    const float step = 0.25f;
    const float starts[] = {1, 1 + 2 * step, 1 + 2 * step, 1 + 3 * step};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(notes[i].start, starts[i]);
        EXPECT_FLOAT_EQ(notes[i + 4].start, starts[i] + 5 * step);
    }
    // The sequence's length is a share of each note's own steps: C4 sounds for 0.125 s, and A4,
    // which holds two steps, for 0.25 s.
    EXPECT_FLOAT_EQ(notes[0].length, 0.5f * step);
    EXPECT_FLOAT_EQ(notes[3].length, 0.5f * step * 2);
}

// Crossings are counted from sample 2400 to 21600, which is 0.05 s to 0.45 s: after the attack and
// before the release starts at 0.5 s. Those 0.4 s should hold 176 crossings at 220 Hz and 800 at
// 1000 Hz.
TEST(AudioSynthTest, SineNoteHasItsPitchAndSilentEdges) {
    for (float hz : {220.0f, 1000.0f}) {
        SynthClipRecipe recipe = Read(R"({"layers": [{"wave": "sine",
            "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "release": 0.05},
            "notes": [{"pitch": 440, "start": 0, "length": 0.5}]}]})");
        recipe.layers[0].notes[0].frequency = hz;
        auto clip = AudioSynth::Render("tone", recipe);
        EXPECT_EQ(clip->frequency(), 48000);
        EXPECT_NEAR(clip->length(), AudioSynth::Length(recipe), 1e-3f);
        // Half a second of steady tone: two crossings per cycle.
        EXPECT_NEAR(ZeroCrossings(*clip, 2400, 21600), 2 * hz * 0.4f, 2.0f) << hz;
        EXPECT_FLOAT_EQ(clip->Sample(0), 0.0f);
        EXPECT_FLOAT_EQ(clip->Sample(clip->samples() - 1), 0.0f);
        // 600 samples are 12.5 ms, so the note has to fade out ahead of the clip's end and not
        // just be cut to zero on the last sample.
        EXPECT_NEAR(std::abs(clip->Sample(clip->samples() - 600)), 0.0f, 1e-3f);  // released
    }
}

// Two layers sound together, so the target has to hold for their sum and not for each layer alone.
TEST(AudioSynthTest, PeakScalesTheLoudestSample) {
    for (float peak : {0.3f, 0.9f}) {
        SynthClipRecipe recipe = Read(R"({"layers": [{"wave": "saw", "notes": [{"pitch": "C3", "length": 0.2}]},
                                                 {"wave": "square", "notes": [{"pitch": "G3", "length": 0.2}]}]})");
        recipe.peak = peak;
        EXPECT_NEAR(Peak(*AudioSynth::Render("p", recipe)), peak, 1e-4f);
    }
}

TEST(AudioSynthTest, LoopWrapsTheTailToTheStart) {
    // The note starts at 0.4 s, is held for 0.05 s and fades for 0.2 s, so it runs to 0.65 s, 0.15
    // s past the clip's end. A loop carries that tail round to the start; a plain clip drops it.
    // The text is also a printf format, so it can hold no percent sign but the one for the loop
    // flag.
    const char* text = R"({"duration": 0.5, "loop": %s, "layers": [{"wave": "sine",
        "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0.2},
        "notes": [{"pitch": 300, "start": 0.4, "length": 0.05}]}]})";
    char buffer[512];
    for (bool loop : {false, true}) {
        std::snprintf(buffer, sizeof buffer, text, loop ? "true" : "false");
        auto clip = AudioSynth::Render("l", Read(buffer));
        EXPECT_EQ(clip->samples(), 24000);
        float start = 0;
        for (int i = 0; i < 2400; ++i) start = std::max(start, std::abs(clip->Sample(i)));
        if (loop) {
            EXPECT_GT(start, 0.05f);
        } else {
            EXPECT_FLOAT_EQ(start, 0.0f);
        }
    }
}

TEST(AudioSynthTest, LowpassDullsANoiseBurst) {
    // Sums the squared steps between neighbouring samples. Fast changes dominate the sum, so it
    // falls when high frequencies are removed.
    auto energyOfChanges = [](const engine::AudioClip& c) {
        double e = 0;
        for (int i = 1; i < c.samples(); ++i) e += std::pow(c.Sample(i) - c.Sample(i - 1), 2);
        return e;
    };
    SynthClipRecipe bright =
        Read(R"({"peak": 0.5, "layers": [{"wave": "noise", "notes": [{"pitch": 100, "length": 0.1}]}]})");
    // The copy keeps the peak of 0.5, so both clips are scaled to the same loudest sample and the
    // gap cannot come from one merely being quieter.
    SynthClipRecipe dull = bright;
    dull.layers[0].lowpass = 300;
    EXPECT_GT(energyOfChanges(*AudioSynth::Render("b", bright)), 20 * energyOfChanges(*AudioSynth::Render("d", dull)));
}

TEST(AudioSynthTest, AClipIsMadeOnFirstUseWithTheSamplesAJobMakes) {
    const SynthClipRecipe recipe = Read(R"({"layers": [{"wave": "square",
        "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.5, "release": 0.05},
        "notes": [{"pitch": 330, "start": 0, "length": 0.2}, {"pitch": 440, "start": 0.1, "length": 0.2}]}]})");
    auto clip = AudioSynth::Render("later", recipe);
    // This has to stand before the data() call further down, as reading the samples is what makes
    // them.
    EXPECT_FALSE(clip->IsRendered()) << "nothing is made before the clip is used";
    EXPECT_EQ(clip->samples(), static_cast<int>(AudioSynth::Length(recipe) * 48000.0f));
    engine::SynthRenderJob job("now", recipe, 48000);
    job.Step();
    // The job gets a single Step, and a clip that is not there yet must stop the test before the
    // pointer is used.
    ASSERT_NE(job.Clip(), nullptr);
    ASSERT_EQ(clip->samples(), job.Clip()->samples());
    const std::vector<float> made(clip->data(), clip->data() + clip->samples());
    EXPECT_TRUE(clip->IsRendered());
    // Compares exactly, with no tolerance: both ways of rendering must give the same samples.
    EXPECT_EQ(made, std::vector<float>(job.Clip()->data(), job.Clip()->data() + job.Clip()->samples()));
}

TEST(AudioClipTest, ADeferredClipKeepsTheLengthItPromised) {
    struct Case {
        std::size_t made;
        int promised;
    };
    // The maker returns as many samples as promised, too few, and too many. A short result is
    // filled up with silence, so sample 9 is 0 when only 4 were made; the clip's length stays as
    // announced.
    for (const Case c : {Case{10, 10}, Case{4, 10}, Case{20, 10}}) {
        int calls = 0;
        auto clip = engine::AudioClip::CreateDeferred("x", 48000, c.promised, [&calls, c] {
            ++calls;
            return std::vector<float>(c.made, 0.5f);
        });
        // Looks at the last promised sample first, which triggers the making; the second read must
        // then reuse the result, and so the count stays at 1.
        EXPECT_EQ(clip->Sample(c.promised - 1), c.made >= static_cast<std::size_t>(c.promised) ? 0.5f : 0.0f);
        EXPECT_EQ(clip->Sample(0), 0.5f);
        EXPECT_EQ(calls, 1) << "made once";
    }
}
