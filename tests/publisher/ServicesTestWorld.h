#pragma once
// The publisher services' tests: the ad tests' headless game with a data folder, and a real
// HTTPS server on 127.0.0.1 that the reward-app service is configured to reach (its address,
// its authority as the trusted certificates and its public key).

#include "AdsTestWorld.h"
#include "TestHttpsServer.h"
#include "engine/Files.h"
#include "engine/net/HttpClient.h"
#include "publisher/ManagerQuidora.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace servicestest {

class ServicesTest : public adstest::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        data = root / "data";
        std::filesystem::create_directories(data);
        engine::DataFolder::Set(data);
    }
    void TearDown() override {
        runtime.reset();  // the client stops before the server does
        if (server) server->Stop();
        engine::DataFolder::Set({});
        AdsTest::TearDown();
    }

    // A server the services are configured for; false (the test skips) when it cannot start.
    bool StartServer() {
        server = std::make_unique<TestHttpsServer>(root);
        if (!server->IsRunning()) return false;
        publisher["services"] = {{"quidoraHost", server->Host()},
                                 {"quidoraPublicKey", server->sealing.PublicPem()},
                                 {"quidoraPartnerUrl", "https://partner.test/app"},
                                 {"storeUrl", "https://store.test/curbside"},
                                 {"caFile", server->CaFile().string()}};
        return true;
    }

    // Start-up as the game does it: ads, the first ping, analytics, the reward-app counter.
    void Boot() {
        Start();
        curbside::ManagerQuidora::SetupAdvId();
        curbside::ManagerQuidora::Init();
    }

    // Frames of FRAME game time until the predicate holds or 15 s of real time pass. Returns the
    // longest frame's real time in milliseconds.
    double StepUntil(const std::function<bool()>& done, double wallSeconds = 15.0) {
        using clock = std::chrono::steady_clock;
        const auto end = clock::now() + std::chrono::duration<double>(wallSeconds);
        double longest = 0;
        while (!done() && clock::now() < end) {
            const auto start = clock::now();
            runtime->StepFrames(1, adstest::FRAME);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return longest;
    }
    bool WaitForAnswers(int answers) {
        StepUntil([answers] { return curbside::ManagerQuidora::PingsAnswered() >= answers; });
        return curbside::ManagerQuidora::PingsAnswered() >= answers;
    }

    std::string AnalyticsText() const {
        std::ifstream in(data / "analytics.jsonl", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path data;
    std::unique_ptr<TestHttpsServer> server;
};

}  // namespace servicestest
