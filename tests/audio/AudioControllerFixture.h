/*
 * Stands up what an audio test needs in dependency order and hands the settings to the controller
 * last, so a test body starts with a controller ready to play. A derived fixture changes the
 * settings through BeforeInitialise; the test then moves the game on with StepSeconds and counts
 * what sounds with PlayingSources.
 */
#pragma once
// A headless runtime with the settings preferences, the tween host and an initialised audio
// controller whose clips are plain tones of known lengths.

#include "core/audio/AudioController.h"
#include "core/init/TweenInitModule.h"
#include "core/save/PrefsSettings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace audiotest {

inline engine::AudioClipPtr Tone(const char* name, float seconds) {
    // Every sample is 0.1, so the length alone matters: 0.5 seconds gives 24000 samples.
    return engine::AudioClip::Create(name, 48000, 1,
                                     std::vector<float>(static_cast<std::size_t>(seconds * 48000), 0.1f));
}

inline std::shared_ptr<curbside::AudioSettings> ToneSettings() {
    auto s = std::make_shared<curbside::AudioSettings>();
    s->music.gameMusic = Tone("music", 2.0f);
    s->sounds.clickSound = Tone("click", 0.5f);
    s->sounds.matchSound = Tone("match", 2.0f);
    return s;
}

class AudioControllerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<engine::Runtime>();
        curbside::PrefsSettings::Initialise(curbside::PrefsSettings::CreateDefault());
        curbside::TweenInitModule().CreateComponent();
        target = engine::GameObject::Create("Initialiser");
        settings = ToneSettings();
        // The settings and the target exist here but the controller does not, so an override can
        // still edit what Initialise is given.
        BeforeInitialise();
        curbside::AudioController::Initialise(settings, target);
    }
    void TearDown() override { runtime.reset(); }
    virtual void BeforeInitialise() {}

    static int PlayingSources() {
        int n = 0;
        for (auto* s : curbside::AudioController::Instance()->AudioSources()) n += s->isPlaying() ? 1 : 0;
        return n;
    }
    // Adding 0.5 rounds to the nearest frame at 60 a second: 0.33 seconds is 19.8 frames and steps
    // 20, not 19.
    void StepSeconds(float seconds) { runtime->StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    engine::GameObject* target = nullptr;
    std::shared_ptr<curbside::AudioSettings> settings;
};

}  // namespace audiotest
