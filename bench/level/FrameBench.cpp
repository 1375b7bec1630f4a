// One frame of the game on its busiest shipped level, headless: the level with the most
// passengers, played by a driver that taps the next playable passenger every few frames, so that
// passengers walk and slide in the dock while buses drive, wait and leave. The level is played
// again and again through the pages (menu, complete or failed page); each timed frame is one in
// which the level is being played, the frames on the pages between plays are stepped untimed.
// Reported: the median and 90th percentile of the frames' times, how busy the frames were, the
// plays that ended while timing and the share of all frames spent on the pages.

#include "ImpatientPlayer.h"
#include "board/LevelController.h"
#include "board/LevelDatabaseLoader.h"
#include "board/LevelElementBehavior.h"
#include "core/init/TweenInitModule.h"
#include "dock/BusBehavior.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SlotBehavior.h"
#include "dock/SlotCase.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using curbside::GameController;
using curbside::LevelController;

constexpr double FRAME = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 600;

struct BusyGame {
    BusyGame() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::ContentFolder::Set(CURBSIDE_BENCH_CONTENT_DIR);
        level = benchplay::BusiestLevelIndex();
        player = std::make_unique<benchplay::ImpatientPlayer>(level);
        engine::GameObject* services = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(services);
        curbside::TweenInitModule::Load().CreateComponent(services);
        curbside::GameSceneOptions options;
        options.startLevelIndex = level;
        std::string error;
        built = curbside::BuildGameScene(options, error);
    }
    void Drive() { player->Drive(); }

    static int MovingSlots() {
        int moving = 0;
        for (const curbside::SlotBehavior* slot : curbside::DockBehavior::Slots())
            if (slot->GetSlotCase() && slot->GetSlotCase()->IsMoving) ++moving;
        return moving;
    }

    engine::Runtime runtime;
    benchplay::TempDataFolder dataFolder{"curbside-bench"};
    std::unique_ptr<benchplay::ImpatientPlayer> player;
    int level = 0;
    bool built = false;
};

void BM_BusiestLevelFrame(benchmark::State& state) {
    auto game = std::make_unique<BusyGame>();
    if (!game->built) {
        state.SkipWithError("the game scene could not be built");
        return;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        game->Drive();
        game->runtime.Step(FRAME);
    }
    std::vector<double> times;
    double buses = 0, moving = 0;
    int pageFrames = 0, plays = 0;
    for (auto _ : state) {
        if (!game->player->StepToPlay([&] { game->runtime.Step(FRAME); }, pageFrames)) {
            state.SkipWithError("the player was kept on the pages for a minute");
            return;
        }
        game->Drive();
        auto start = std::chrono::steady_clock::now();
        game->runtime.Step(FRAME);
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e6);
        buses += static_cast<double>(curbside::EnvironmentBehavior::ActiveBuses().size());
        moving += BusyGame::MovingSlots();
        if (!benchplay::ImpatientPlayer::IsPlaying()) ++plays;
    }
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    auto n = static_cast<double>(times.size());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p90_us"] = times[static_cast<std::size_t>(n * 0.9)];
    state.counters["buses"] = buses / n;
    state.counters["moving_slots"] = moving / n;
    state.counters["level"] = game->level + 1;
    state.counters["plays"] = plays;
    state.counters["page_share"] = pageFrames / (pageFrames + n);
}
BENCHMARK(BM_BusiestLevelFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
