/*
 * Plays clips through audio source components inside a stepped runtime and checks when they start,
 * stop and free their voices. Each test makes its own Runtime before any object, and stepping it
 * also moves the null backend on, so playback is timed in frames of game time. A source holds one
 * mixer voice from the moment it is added until it is destroyed. The last test covers the
 * listener, which sets the volume of the whole mixer.
 */
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

using engine::AudioClip;
using engine::AudioSource;

namespace {

// The samples are all 0.2, since the tests look at timing alone; 0.5 s gives 24000 frames.
engine::AudioClipPtr Tone(float seconds) {
    return AudioClip::Create("tone", 48000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 48000), 0.2f));
}

}  // namespace

TEST(AudioSourceTest, PlaysForTheClipsLengthOnTheNullBackend) {
    engine::Runtime runtime;
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Tone(0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    runtime.StepFrames(10);
    EXPECT_NEAR(source->time(), 10.0f / 60.0f, 1e-3f);
    EXPECT_TRUE(runtime.StepUntil([&] { return !source->isPlaying(); }, 60));
    EXPECT_GE(engine::Time::frameCount(), 30u);
    EXPECT_FALSE(engine::Audio::HasDevice());
}

TEST(AudioSourceTest, PitchShortensPlayback) {
    struct Case {
        float pitch;
        int minFrames, maxFrames;  // at 60 frames a second, for a 0.5 s clip
    };
    // A clip of 0.5 s at pitch 2 lasts 0.25 s, or 15 steps; the second bound allows one step more
    // for rounding.
    for (const Case& c : std::vector<Case>{{1.0f, 30, 31}, {2.0f, 15, 16}, {0.5f, 60, 61}}) {
        engine::Runtime runtime;
        auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(Tone(0.5f));
        source->SetPitch(c.pitch);
        source->Play();
        int frames = 0;
        // The cap of 200 turns a source that doesn't stop into a failed upper bound instead of an
        // endless loop.
        while (source->isPlaying() && frames < 200) {
            runtime.Step(1.0 / 60.0);
            ++frames;
        }
        EXPECT_GE(frames, c.minFrames) << c.pitch;
        EXPECT_LE(frames, c.maxFrames) << c.pitch;
    }
}

TEST(AudioSourceTest, DisablingStopsAndAnInactiveSourceDoesNotPlay) {
    engine::LogCapture log;
    engine::Runtime runtime;
    engine::GameObject* go = engine::GameObject::Create("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(Tone(1.0f));
    source->SetLoop(true);
    source->Play();
    // Deactivating the object stops the source at once, with no step in between.
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("[Audio]: Can not play a disabled audio source"));
    go->SetActive(true);
    source->Play();
    runtime.StepFrames(90);  // longer than the clip
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSourceTest, DestroyedSourcesGiveTheirVoicesBack) {
    engine::Runtime runtime;
    engine::GameObject* go = engine::GameObject::Create("Speaker");
    for (int i = 0; i < 3; ++i) go->AddComponent<AudioSource>();
    EXPECT_EQ(engine::Audio::Mixer().VoiceCount(), 3);
    engine::Destroy(go);
    // The voices are counted after a step, so they need not be free as soon as Destroy returns.
    runtime.Step(0.01);
    EXPECT_EQ(engine::Audio::Mixer().VoiceCount(), 0);
}

TEST(AudioListenerTest, OneListenerSetsTheMasterVolumeAndASecondIsLogged) {
    engine::LogCapture log;
    engine::Runtime runtime;
    auto* first = engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    engine::GameObject::Create("More ears")->AddComponent<engine::AudioListener>();
    EXPECT_EQ(engine::AudioListener::Instance(), first);
    EXPECT_TRUE(log.Contains("There are 2 audio listeners"));
    engine::AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(engine::Audio::Mixer().MasterVolume(), 0.25f);
    // Values above 1 are held to 1.
    engine::AudioListener::SetVolume(7.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
}
