// Music made over several frames: the same samples as rendering it at once, and a request to
// play it made meanwhile is kept until it is ready.

#include "AudioControllerFixture.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/SynthClipRecipe.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// A two-second loop of 15 notes in two layers. A step lasts 60 / 120 / 4 = 0.125 s, so the 16
// steps of the first layer fill the duration, while the eight steps of the second end at 1 s. A
// parse failure fails the test but still returns the recipe.
engine::SynthClipRecipe Tune() {
    engine::SynthClipRecipe recipe;
    std::string error;
    const char* text = R"({"loop": true, "duration": 2.0, "bpm": 120, "stepsPerBeat": 4, "layers": [
        {"wave": "triangle", "gain": 0.5, "lowpass": 900,
         "envelope": {"attack": 0.005, "decay": 0.3, "sustain": 0.5, "release": 0.08},
         "sequence": {"length": 0.8, "steps": "C3:2 E3:2 G3:2 C4:2 G3:2 E3:2 C3:4"}},
        {"wave": "square", "gain": 0.1, "pulseWidth": 0.3,
         "envelope": {"attack": 0.002, "decay": 0.16, "sustain": 0, "release": 0.08},
         "sequence": {"length": 0.6, "steps": "C5:1 G4:1 E5:1 G4:1 C5:1 G4:1 E5:1 G4:1"}}]})";
    EXPECT_TRUE(engine::SynthClipRecipe::FromJson(nlohmann::json::parse(text), recipe, error)) << error;
    return recipe;
}

TEST(SynthRenderJobTest, AClipMadeANoteAtATimeIsTheClipMadeAtOnce) {
    engine::SynthClipRecipe recipe = Tune();
    engine::AudioClipPtr whole = engine::AudioSynth::Render("tune", recipe, 48000);
    engine::SynthRenderJob job("tune", recipe, 48000);
    int steps = 0;
    while (!job.Step(0.0)) ++steps;  // a zero budget renders one note a step
    ASSERT_TRUE(job.IsDone());
    // Counts the calls that left work over; a job that rendered everything in its first call would
    // give 0.
    EXPECT_GT(steps, 5);
    ASSERT_NE(job.Clip(), nullptr);
    ASSERT_EQ(job.Clip()->samples(), whole->samples());
    // Compared without a tolerance, since the job has to give the very same floats.
    for (int i = 0; i < whole->samples(); ++i) ASSERT_EQ(job.Clip()->Sample(i), whole->Sample(i)) << i;
}

class MusicLaterTest : public audiotest::AudioControllerFixture {
protected:
    // Takes away the ready clip and queues a recipe under its name, so the controller starts with
    // music still to be made.
    void BeforeInitialise() override {
        settings->music.gameMusic = nullptr;
        settings->pendingMusic.emplace_back("gameMusic", Tune());
        curbside::AudioController::SetMusicRenderBudget(0);  // one note a frame
    }
};

TEST_F(MusicLaterTest, MusicAskedForWhileBeingMadeStartsOnceItIsReady) {
    EXPECT_TRUE(curbside::AudioController::IsMusicPending());
    EXPECT_TRUE(curbside::AudioController::MusicAudioClips().empty());
    curbside::AudioController::PlayRandomMusic();
    // A request made while the clip is pending isn't the same as having no music.
    EXPECT_FALSE(log.Contains("There is no music to play."));
    ASSERT_TRUE(runtime->StepUntil([] { return !curbside::AudioController::IsMusicPending(); }, 600));
    ASSERT_EQ(curbside::AudioController::MusicAudioClips().size(), 1u);
    // Which source plays the music isn't fixed here, so they are all searched, and the clip is
    // compared to leave out other sounds.
    bool playing = false;
    for (auto* source : curbside::AudioController::Instance()->AudioSources())
        playing = playing || (source->isPlaying() && source->clip() == curbside::AudioController::MusicAudioClips()[0]);
    EXPECT_TRUE(playing);
}

}  // namespace
