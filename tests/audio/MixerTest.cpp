/*
 * Drives the mixer by hand, with no audio device, and compares the frames it writes with values
 * worked out beforehand. A test makes a voice, gives it a clip, calls Play and then Mix; a Mix
 * call moves the playing voices on by the frames asked for, so frame counts serve as the clock.
 * Output is interleaved stereo, which is why the left sample of frame i is read at 2 * i. The last
 * two tests cover a backend that turns elapsed seconds into frames, and clips made from sizes that
 * don't fit.
 */
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioMixer;

namespace {

AudioClipPtr Constant(float value, int frames, int frequency = 48000) {
    return AudioClip::Create("constant", frequency, 1, std::vector<float>(static_cast<std::size_t>(frames), value));
}

// Sample i is i / frames, so an output value tells which clip frame it came from: in a ramp of
// 100, 0.10 is frame 10.
AudioClipPtr Ramp(int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / frames;
    return AudioClip::Create("ramp", 48000, 1, std::move(s));
}

std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

// Frames mixed until the voice stops, in chunks of one.
int FramesUntilStopped(AudioMixer& mixer, engine::VoiceHandle v, int limit) {
    float frame[2];
    for (int i = 0; i < limit; ++i) {
        // Asked before mixing, so the result is the number of frames the voice took; a result
        // equal to limit may mean it is still playing.
        if (!mixer.IsPlaying(v)) return i;
        mixer.Mix(frame, 1);
    }
    return limit;
}

}  // namespace

TEST(AudioMixerTest, VoicesAreSummedWithTheirVolumesAndTheMasterVolume) {
    struct Case {
        float a, volumeA, b, volumeB, master, expected;
    };
    // Each voice is scaled by its own volume and the sum by the master volume: 0.25 * 0.5 + 0.5 =
    // 0.625, and (0.25 + 0.5) * 0.5 = 0.375.
    const std::vector<Case> cases = {
        {0.25f, 1, 0.5f, 1, 1, 0.75f},     {0.25f, 0.5f, 0.5f, 1, 1, 0.625f},
        {0.25f, 1, 0.5f, 1, 0.5f, 0.375f}, {0.8f, 1, 0.8f, 1, 1, 1.0f},  // clamped, not wrapped
        {-0.8f, 1, -0.8f, 1, 1, -1.0f},
    };
    for (const Case& c : cases) {
        AudioMixer mixer;
        mixer.SetMasterVolume(c.master);
        auto va = mixer.CreateVoice();
        auto vb = mixer.CreateVoice();
        mixer.SetClip(va, Constant(c.a, 100));
        mixer.SetClip(vb, Constant(c.b, 100));
        mixer.SetVolume(va, c.volumeA);
        mixer.SetVolume(vb, c.volumeB);
        mixer.Play(va);
        mixer.Play(vb);
        std::vector<float> out = MixFrames(mixer, 10);
        for (float s : out) EXPECT_FLOAT_EQ(s, c.expected);
    }
}

TEST(AudioMixerTest, PitchAndClipRateSetHowLongAClipPlays) {
    struct Case {
        int clipFrequency;
        float pitch;
        int expectedFrames;  // output frames at 48 kHz for a clip of 4800 frames
    };
    // The clip position moves by pitch * clip rate / 48000 per output frame. At 24000 Hz that is
    // 0.5, so 4800 frames last 9600; with the pitch held to 3 they last 1600.
    const std::vector<Case> cases = {
        {48000, 1.0f, 4800}, {48000, 2.0f, 2400}, {48000, 0.5f, 9600},
        {24000, 1.0f, 9600}, {96000, 1.0f, 2400}, {48000, 10.0f, 1600},  // clamped to 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipFrequency * 10 + c.pitch);
        AudioMixer mixer;
        auto v = mixer.CreateVoice();
        mixer.SetClip(v, Constant(0.1f, 4800, c.clipFrequency));
        mixer.SetPitch(v, c.pitch);
        mixer.Play(v);
        EXPECT_EQ(FramesUntilStopped(mixer, v, 20000), c.expectedFrames);
        EXPECT_DOUBLE_EQ(mixer.Time(v), 0.0);  // a finished voice rewinds
    }
}

TEST(AudioMixerTest, HalfPitchInterpolatesBetweenSamples) {
    AudioMixer mixer;
    auto v = mixer.CreateVoice();
    // At half pitch the positions read are 0, 0.5, 1 and 1.5, and those between two samples give
    // their mean.
    mixer.SetClip(v, AudioClip::Create("steps", 48000, 1, {0.0f, 0.5f, 1.0f, 1.0f}));
    mixer.SetPitch(v, 0.5f);
    mixer.Play(v);
    std::vector<float> out = MixFrames(mixer, 4);
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i]);
}

TEST(AudioMixerTest, LoopingVoiceWrapsAndKeepsPlaying) {
    AudioMixer mixer;
    auto v = mixer.CreateVoice();
    mixer.SetClip(v, Ramp(10));
    mixer.SetLoop(v, true);
    mixer.Play(v);
    std::vector<float> out = MixFrames(mixer, 25);
    EXPECT_TRUE(mixer.IsPlaying(v));
    // Output frame 10 has to be clip frame 0 again, with no silent or repeated frame at the seam.
    for (int i = 0; i < 25; ++i) EXPECT_FLOAT_EQ(out[2 * i], static_cast<float>(i % 10) / 10) << i;
}

TEST(AudioMixerTest, StereoClipKeepsItsChannels) {
    AudioMixer mixer;
    auto v = mixer.CreateVoice();
    mixer.SetClip(v, AudioClip::Create("stereo", 48000, 2, {0.1f, -0.2f, 0.3f, -0.4f}));
    mixer.Play(v);
    std::vector<float> out = MixFrames(mixer, 3);
    EXPECT_EQ(out, (std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f, 0.0f, 0.0f}));
}

TEST(AudioMixerTest, VolumeChangeRampsOverOneBufferWithoutAJump) {
    AudioMixer mixer;
    auto v = mixer.CreateVoice();
    mixer.SetClip(v, Constant(1.0f, 48000));
    mixer.Play(v);
    MixFrames(mixer, 64);
    mixer.SetVolume(v, 0.0f);
    std::vector<float> out = MixFrames(mixer, 64);
    EXPECT_GT(out[0], 0.9f);
    for (int i = 1; i < 64; ++i) EXPECT_LE(out[2 * i], out[2 * (i - 1)]);
    // The target is reached on the last frame of the buffer, and the next buffer starts there.
    EXPECT_NEAR(out[2 * 63], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 4)[0], 0.0f);
}

TEST(AudioMixerTest, PausedVoicesAndAPausedMixerHoldTheirPlace) {
    AudioMixer mixer;
    auto v = mixer.CreateVoice();
    mixer.SetClip(v, Ramp(100));
    mixer.Play(v);
    MixFrames(mixer, 10);
    mixer.SetPaused(v, true);
    EXPECT_FALSE(mixer.IsPlaying(v));
    MixFrames(mixer, 10);
    mixer.SetPaused(v, false);
    // Ten frames were played before the pause and none during it, so playback resumes at clip
    // frame 10.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.10f);
    mixer.SetPaused(true);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.0f);
    mixer.SetPaused(false);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.11f);
}

TEST(AudioMixerTest, ReleasedAndStaleHandlesAreIgnored) {
    AudioMixer mixer;
    auto v = mixer.CreateVoice();
    mixer.ReleaseVoice(v);
    auto reused = mixer.CreateVoice();
    // The slot is used again, so an index alone can't tell the old handle from the new one.
    EXPECT_EQ(reused.index, v.index);
    mixer.SetClip(v, Constant(0.5f, 10));  // the stale handle must not reach the new voice
    mixer.Play(v);
    EXPECT_FALSE(mixer.IsPlaying(reused));
    EXPECT_EQ(mixer.VoiceCount(), 1);
    mixer.Reset();
    EXPECT_EQ(mixer.VoiceCount(), 0);
    mixer.Play(reused);
    EXPECT_FALSE(mixer.IsPlaying(reused));
}

TEST(AudioMixerTest, NullBackendAdvancesByRealTimeCarryingFractions) {
    AudioMixer mixer;
    engine::NullAudioBackend backend(mixer, 48000);
    auto v = mixer.CreateVoice();
    mixer.SetClip(v, Constant(0.1f, 4800));  // 0.1 s
    mixer.Play(v);
    // 1/60 s is 800 frames; six frames use up 4800 frames exactly.
    for (int i = 0; i < 5; ++i) backend.Advance(1.0 / 60.0);
    EXPECT_TRUE(mixer.IsPlaying(v));
    // 4000 of the 4800 frames are gone; the tolerance of 1e-4 s is just under five frames.
    EXPECT_NEAR(mixer.Time(v), 5.0 / 60.0, 1e-4);
    backend.Advance(1.0 / 60.0);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(AudioClipTest, BadShapesGiveAnEmptyClip) {
    engine::LogCapture log;
    struct Case {
        int frequency, channels;
        std::size_t samples;
        int expectedFrames;
    };
    // Ten samples in two channels make five frames. The empty results come from a rate of 4000,
    // from three channels, and from nine samples that can't be split into pairs.
    const std::vector<Case> cases = {
        {48000, 1, 10, 10}, {44100, 2, 10, 5}, {4000, 1, 10, 0}, {48000, 3, 9, 0}, {48000, 2, 9, 0},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::Create("c", c.frequency, c.channels, std::vector<float>(c.samples, 0.5f));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->samples(), c.expectedFrames);
    }
}
