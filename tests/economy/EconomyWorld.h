#pragma once
// A headless game for the economy tests: a fresh data folder, the save loaded from it, the tween
// host, and a manual clock. Restart() saves, quits and starts again on the same folder, as a
// player closing and reopening the game.

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace economytest {

class EconomyWorld : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;
    void Start();
    void Stop();  // writes the save first
    void Restart() {
        Stop();
        Start();
    }
    // Wall-clock time passes and the game runs long enough for every timer to take a step.
    void Pass(double seconds);
    void Frames(int count) { runtime->StepFrames(count, FRAME); }
    std::string StoredText(const std::string& name) const;  // the record's JSON in the save file

    std::filesystem::path folder;
    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::LogCapture> log;
};

}  // namespace economytest
