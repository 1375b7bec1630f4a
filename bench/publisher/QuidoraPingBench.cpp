// One frame of the headless game's publisher services (ads, the reward-app service, the
// connection check), measured frame by frame for 3,000 frames with a millisecond's pause between
// them, so that the run spans the server's 3 s delay. "Busy": a ping is asked for every 60
// frames against a server that answers after 3 s, so dozens are in flight at once. "Off": the
// same frames with no host configured. The counters give the longest and the mean frame.
#include "TestHttpsServer.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "engine/net/HttpClient.h"
#include "publisher/ManagerAds.h"
#include "publisher/ManagerQuidora.h"
#include "publisher/ManagerWifi.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

constexpr int FRAMES = 3000;

nlohmann::json Publisher() {
    return {{"urlPrivacy", "https://privacy.test/policy"},
            {"sceneName", "Game"},
            {"adsSdkKey", "k"},
            {"adsBANNER_ID", "b"},
            {"adsINTER_ID", "i"},
            {"adsRW_ID", "r"},
            {"adsBANNER_LIMIT_ID", "bL"},
            {"adsINTER_LIMIT_ID", "iL"},
            {"adsRW_LIMIT_ID", "rL"},
            {"gameName", "curbside"},
            {"adsTimer", 45}};
}

void RunFrames(benchmark::State& state, bool busy) {
    std::string pattern = (std::filesystem::temp_directory_path() / "curbside-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path root = pattern;
    std::unique_ptr<servicestest::TestHttpsServer> server;
    nlohmann::json publisher = Publisher();
    if (busy) {
        server = std::make_unique<servicestest::TestHttpsServer>(root);
        if (!server->IsRunning()) {
            state.SkipWithError("the loopback HTTPS server could not start");
            return;
        }
        server->SetAnswer({200, "{\"id\":4711}", 3000, false});
        publisher["services"] = {{"quidoraHost", server->Host()},
                                 {"quidoraPublicKey", server->sealing.PublicPem()},
                                 {"caFile", server->CaFile().string()}};
    }
    double longest = 0, total = 0;
    int frames = 0;
    {
        engine::Runtime runtime;
        engine::ContentFolder::Set(root);
        engine::DataFolder::Set(root);
        std::ofstream(root / "publisher.json") << publisher.dump();
        std::ofstream(root / "ads.json") << nlohmann::json{{"seed", 7}, {"default", {{"latencySeconds", 0.5}}}}.dump();
        curbside::ManagerAds::Init(false);
        curbside::ManagerQuidora::SetupAdvId();
        curbside::ManagerQuidora::Init();
        curbside::ManagerWifi::Init();
        runtime.StepFrames(2, 1.0 / 60);
        for (auto _ : state) {
            if (frames % 60 == 0) curbside::ManagerQuidora::CallApi();
            const auto start = std::chrono::steady_clock::now();
            runtime.StepFrames(1, 1.0 / 60);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(ms / 1000.0);
            longest = std::max(longest, ms);
            total += ms;
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.counters["pings_in_flight_at_end"] = engine::HttpClient::InFlight();
        state.counters["pings_answered"] = curbside::ManagerQuidora::PingsAnswered();
    }
    if (server) server->Stop();
    state.counters["longest_frame_ms"] = longest;
    state.counters["mean_frame_ms"] = frames ? total / frames : 0;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void BM_ServicesFrame_Off(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_ServicesFrame_PingsInFlight(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_ServicesFrame_Off)->Iterations(FRAMES)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServicesFrame_PingsInFlight)->Iterations(FRAMES)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
