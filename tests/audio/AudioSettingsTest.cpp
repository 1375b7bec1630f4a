/*
 * Loads audio settings by three routes and checks both the clips made and the problems reported.
 * Load reads the shipped content, FromJson takes parsed JSON and adds its errors to a list, and
 * LoadFromFile returns null and logs when a file can't be used. A bad or missing clip leaves a
 * null pointer in its own slot and doesn't stop the others from being made.
 */
#include "core/audio/AudioSettings.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

using curbside::AudioSettings;

namespace {

// Highest absolute sample, starting from 0, so an empty clip gives 0 and fails the lower bound
// below instead of passing unnoticed.
float Peak(const engine::AudioClip& c) {
    float p = 0;
    for (int i = 0; i < c.samples(); ++i) p = std::max(p, std::abs(c.Sample(i)));
    return p;
}

}  // namespace

TEST(AudioSettingsTest, ShippedContentMakesEveryClip) {
    engine::LogCapture log;
    auto settings = AudioSettings::Load();
    ASSERT_NE(settings, nullptr);
    // A non-null result alone proves little, because FromJson also returns settings when single
    // clips are bad.
    EXPECT_EQ(log.Count("[AudioController]"), 0);
    struct Clip {
        const char* name;
        engine::AudioClipPtr clip;
        float minSeconds, maxSeconds;
    };
    const auto& s = settings->sounds;
    const std::vector<Clip> clips = {
        {"click", s.clickSound, 0.01f, 0.15f},
        {"blocked", s.clickBlockedSound, 0.03f, 0.3f},
        {"button", s.buttonSound, 0.01f, 0.2f},
        {"match", s.matchSound, 0.2f, 1.2f},
        {"complete", s.completeSound, 0.5f, 2.5f},
        {"fail", s.failSound, 0.5f, 2.5f},
        {"music", settings->music.gameMusic, 4.0f, 30.0f},
    };
    for (const Clip& c : clips) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.clip, nullptr);
        EXPECT_GE(c.clip->length(), c.minSeconds);
        EXPECT_LE(c.clip->length(), c.maxSeconds);
        // The floor catches a clip that rendered as near silence; a peak over 1 would be clamped
        // by the mixer.
        EXPECT_GT(Peak(*c.clip), 0.1f);
        EXPECT_LE(Peak(*c.clip), 1.0f);
    }
    EXPECT_EQ(settings->music.Fields().size(), 1u);
}

TEST(AudioSettingsTest, BadClipsAreReportedAndTheOthersStillMade) {
    std::vector<std::string> errors;
    auto settings = AudioSettings::FromJson(nlohmann::json::parse(R"({
        "music": {"gameMusic": {"layers": [{"notes": [{"pitch": "A4"}]}]}},
        "sounds": {"clickSound": {"layers": [{"wave": "kazoo"}]},
                   "matchSound": {"layers": [{"notes": [{"pitch": "E6", "length": 0.1}]}]}}})"),
                                            errors);
    ASSERT_NE(settings, nullptr);
    EXPECT_NE(settings->music.gameMusic, nullptr);
    EXPECT_NE(settings->sounds.matchSound, nullptr);
    EXPECT_EQ(settings->sounds.clickSound, nullptr);
    EXPECT_EQ(settings->sounds.failSound, nullptr);
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "sounds.clickSound.layers[0].wave: must be sine, triangle, "
                        "square, saw or noise"),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "sounds.failSound: missing"), errors.end());
    EXPECT_EQ(errors.size(), 5u);  // the bad click and four missing sounds
}

TEST(AudioSettingsTest, UnreadableFilesGiveNoSettings) {
    engine::LogCapture log;
    // The process id keeps test processes running side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("curbside-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(folder / "broken.json") << "{ not json";
    EXPECT_EQ(AudioSettings::LoadFromFile(folder / "broken.json"), nullptr);
    EXPECT_EQ(AudioSettings::LoadFromFile(folder / "missing.json"), nullptr);
    EXPECT_EQ(log.Count("[AudioController]"), 2);
    std::filesystem::remove_all(folder);
}
