#pragma once
// Shared by the save tests: a headless engine in a fresh data folder, a fixed clock, records
// with several members, and a wrapper that counts (and can hold) the writes.

#include "core/save/DefaultSaveWrapper.h"
#include "core/save/ISaveObject.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "core/save/SaveFields.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace savetest {

// Members declared out of alphabetical order, with constructor values that are not zero.
struct ProgressSave : curbside::ISaveObject {
    int zLevel = 1;
    std::string name = "fresh";
    std::vector<int> stars{3, 2};
    double aRatio = 0.5;
    int flushes = 0;  // not stored; counts Flush calls
    void Flush() override { ++flushes; }
    CURBSIDE_SAVE_FIELDS(ProgressSave, zLevel, name, stars, aRatio)
};

struct OtherSave : curbside::ISaveObject {
    bool on = true;
    void Flush() override {}
    CURBSIDE_SAVE_FIELDS(OtherSave, on)
};

// Counts the writes; with Hold(), each write waits until Release().
class CountingWrapper : public curbside::DefaultSaveWrapper {
public:
    bool SaveEncoded(std::string_view bytes, const std::string& fileName) override {
        int now = ++inFlight;
        int seen = maxInFlight.load();
        while (now > seen && !maxInFlight.compare_exchange_weak(seen, now)) {
        }
        {
            std::unique_lock lock(mutex);
            ++started;
            startedChanged.notify_all();
            gate.wait(lock, [this] { return !held; });
        }
        bool ok = DefaultSaveWrapper::SaveEncoded(bytes, fileName);
        --inFlight;
        ++writes;
        return ok;
    }
    void Hold() {
        std::lock_guard lock(mutex);
        held = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            held = false;
        }
        gate.notify_all();
    }
    void WaitStarted(int count) {
        std::unique_lock lock(mutex);
        startedChanged.wait(lock, [&] { return started >= count; });
    }

    std::atomic<int> writes{0};
    std::atomic<int> inFlight{0};
    std::atomic<int> maxInFlight{0};

private:
    std::mutex mutex;
    std::condition_variable gate, startedChanged;
    bool held = false;
    int started = 0;
};

std::filesystem::path MakeTempFolder(const std::string& tag);
// A save file holding one record, "coins", with that value.
std::string SaveWith(int coins);
// The same file with one byte of the coins record's text changed, so that it is no JSON.
std::string WithBrokenRecord(std::string bytes);
// The coins stored in a save file; -1 when it does not decode, -2 when it has no such record.
int StoredCoins(const std::filesystem::path& path);
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// A fresh data folder and engine per test; Restart() simulates quitting and starting again.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Start();
    void Stop();
    void Restart() {
        Stop();
        Start();
    }
    std::filesystem::path SavePath() const { return folder / "save"; }

    std::filesystem::path folder;
    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::LogCapture> log;
};

}  // namespace savetest
