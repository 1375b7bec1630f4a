// Plays through real SDL audio drivers: "disk", which writes the mixed stream to a file, so that a
// test hears what a listener would have heard; "dummy"; and one that does not exist.

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Sets an environment variable for as long as the object lives and then puts the old state back,
// so one test's driver doesn't leak into the next. SDL reads these variables when audio is
// initialised, so the object has to exist before Audio::Init.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name(name) {
        // Copied into a string, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Kept as a pointer, so the name must outlive the object; the callers pass literals.
    const char* name;
    // Empty if the variable was unset, which is not the same as set to an empty string: the
    // destructor then unsets it.
    std::optional<std::string> previous;
};

// Reads the file as floats in the machine's own byte order. Leftover bytes that don't fill a float
// are dropped, and a file that can't be opened gives an empty vector.
std::vector<float> ReadFloats(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

}  // namespace

TEST(AudioDiskDriverTest, TwoOverlappingClipsAreMixedSampleBySample) {
    const auto file = std::filesystem::temp_directory_path() / ("curbside-disk-" + std::to_string(getpid()) + ".raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    ScopedEnv delay("SDL_DISKAUDIODELAY", "1");  // about ten times faster than real time

    constexpr int LONG_FRAMES = 2400;
    constexpr int SHORT_FRAMES = 1200;
    std::vector<float> a(LONG_FRAMES), b(SHORT_FRAMES);
    // The ramp runs from 0.25 to just under 0.5, and the first mixed sample is 0.25 + 0.3 = 0.55,
    // so the clips' start can be found in the file as the first sample that isn't zero. The sum
    // stays below 0.8 and is not clamped.
    for (int i = 0; i < LONG_FRAMES; ++i) a[i] = 0.25f + 0.25f * static_cast<float>(i) / LONG_FRAMES;
    for (int i = 0; i < SHORT_FRAMES; ++i) b[i] = 0.3f * std::cos(static_cast<float>(i) * 0.05f);
    {
        engine::Runtime runtime;
        ASSERT_TRUE(engine::Audio::Init());
        EXPECT_STREQ(engine::Audio::Backend().Name(), "disk");
        engine::AudioMixer& mixer = engine::Audio::Mixer();
        auto va = mixer.CreateVoice();
        auto vb = mixer.CreateVoice();
        mixer.SetClip(va, engine::AudioClip::Create("long", 48000, 1, a));
        mixer.SetClip(vb, engine::AudioClip::Create("short", 48000, 1, b));
        {
            // Without the batch a buffer could be mixed between the two calls, and no single start
            // frame would fit both clips.
            auto batch = mixer.Batch();  // both start in the same buffer, at the same frame
            mixer.Play(va);
            mixer.Play(vb);
        }
        for (int i = 0; i < 10000 && (mixer.IsPlaying(va) || mixer.IsPlaying(vb)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_FALSE(mixer.IsPlaying(va));
        engine::Audio::Shutdown();  // closes the file
    }
    std::vector<float> samples = ReadFloats(file);
    std::filesystem::remove(file);
    const std::size_t frames = samples.size() / 2;
    std::size_t start = 0;
    while (start < frames && samples[2 * start] == 0.0f) ++start;
    // In a file of silence start equals frames, so this fails here, and the loop below stays
    // within the samples.
    ASSERT_LE(start + LONG_FRAMES, frames);
    for (int i = 0; i < LONG_FRAMES; ++i) {
        const float expected = a[i] + (i < SHORT_FRAMES ? b[i] : 0.0f);
        ASSERT_NEAR(samples[2 * (start + i)], expected, 1e-6f) << "frame " << i;
        ASSERT_NEAR(samples[2 * (start + i) + 1], expected, 1e-6f) << "frame " << i;
    }
    for (std::size_t i = start + LONG_FRAMES; i < std::min(frames, start + LONG_FRAMES + 512); ++i)
        EXPECT_EQ(samples[2 * i], 0.0f);
}

TEST(AudioDeviceTest, WithoutADeviceTheGameGoesOnSilentlyAfterOneLogLine) {
    struct Case {
        const char* driver;
        bool device;
    };
    for (const Case& c : std::vector<Case>{{"dummy", true}, {"no-such-driver", false}}) {
        SCOPED_TRACE(c.driver);
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        engine::LogCapture log;
        engine::Runtime runtime;
        EXPECT_EQ(engine::Audio::Init(), c.device);
        EXPECT_EQ(engine::Audio::HasDevice(), c.device);
        EXPECT_EQ(log.Count("[Audio]"), 1);
        EXPECT_EQ(log.Count("No audio device could be opened"), c.device ? 0 : 1);
        // With a device the driver asks for the frames itself, so stepping by hand is left to the
        // null backend.
        if (c.device) continue;
        // The null backend still plays clips through to their end, frame by frame.
        engine::AudioMixer& mixer = engine::Audio::Mixer();
        auto v = mixer.CreateVoice();
        mixer.SetClip(v, engine::AudioClip::Create("c", 48000, 1, std::vector<float>(4800, 0.1f)));
        mixer.Play(v);
        for (int i = 0; i < 6; ++i) engine::Audio::Backend().Advance(1.0 / 60.0);
        EXPECT_FALSE(mixer.IsPlaying(v));
    }
}
