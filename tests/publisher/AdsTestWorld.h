#pragma once
// A headless game for the ad tests: its own content folder holding the publisher settings and
// the ad network's file (both written per test), in-memory preferences, a log capture, and time
// stepped in frames of 1/64 s (exact in binary, so sums of frames are exact).

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "publisher/LocalAdNetwork.h"
#include "publisher/ManagerAds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace adstest {

constexpr double FRAME = 1.0 / 64.0;

inline nlohmann::json DefaultPublisher() {
    return {{"urlPrivacy", "https://privacy.test/policy"},
            {"sceneName", "Game"},
            {"adsSdkKey", "test-key"},
            {"adsBANNER_ID", "b"},
            {"adsINTER_ID", "i"},
            {"adsRW_ID", "r"},
            {"adsBANNER_LIMIT_ID", "bL"},
            {"adsINTER_LIMIT_ID", "iL"},
            {"adsRW_LIMIT_ID", "rL"},
            {"gameName", "curbside"},
            {"adsTimer", 45}};
}

inline nlohmann::json Unit(double latency, double fill = 1.0, double failure = 0.0) {
    return {{"latencySeconds", latency}, {"fillRate", fill}, {"failureRate", failure}};
}

// Every unit fills after 0.5 s unless the test says otherwise.
inline nlohmann::json DefaultAds() {
    return {{"seed", 7}, {"bannerRetrySeconds", 30}, {"default", Unit(0.5)}, {"units", nlohmann::json::object()}};
}

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "curbside-ads-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        runtime = std::make_unique<engine::Runtime>();
        engine::ContentFolder::Set(root);
        publisher = DefaultPublisher();
        ads = DefaultAds();
    }
    void TearDown() override {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(root / name, std::ios::binary) << text;
    }
    // Writes both files as the test has shaped them and starts the ad manager.
    void Start(bool consent = false) {
        WriteFile("publisher.json", publisher.dump());
        WriteFile("ads.json", ads.dump());
        curbside::ManagerAds::Init(consent);
    }
    void StepSeconds(double seconds) {
        int frames = static_cast<int>(std::lround(seconds / FRAME));
        runtime->StepFrames(frames, FRAME);
    }
    // Load requests made for one unit, in order, as network times.
    static std::vector<double> LoadTimes(const std::string& unit) {
        std::vector<double> times;
        for (const auto& record : curbside::LocalAdNetwork::LoadRequests())
            if (record.unitId == unit) times.push_back(record.time);
        return times;
    }
    static const curbside::AdCard* Card() { return curbside::LocalAdNetwork::CurrentCard(); }

    std::filesystem::path root;
    std::unique_ptr<engine::Runtime> runtime;
    engine::LogCapture log;
    nlohmann::json publisher;
    nlohmann::json ads;
};

}  // namespace adstest
