#pragma once
// Shared by the player variable tests: a headless engine in a fresh data folder, a log capture,
// a restart that quits and starts again, and what the preferences hold in memory and on disk.

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "publisher/ManagerSave.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varstest {

using NameValue = std::pair<std::string, std::string>;

class VarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "curbside-vars-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Start();
    }
    void TearDown() override {
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Start() {
        engine::RuntimeOptions options;
        options.dataFolder = folder;
        runtime = std::make_unique<engine::Runtime>(options);
        log = std::make_unique<engine::LogCapture>();
    }
    void Stop() {
        log.reset();
        runtime.reset();
    }
    void Restart() {
        Stop();
        Start();
    }
    // A stored text as an earlier run left it; the store reads it on its next start.
    void StartWithStored(const std::string& text) {
        engine::Prefs::SetString(curbside::ManagerSave::PREFS_KEY, text);
        Restart();
    }

    static std::string Stored() { return engine::Prefs::GetString(curbside::ManagerSave::PREFS_KEY, "<none>"); }
    // The text in the preferences file itself, as a killed app would leave it.
    std::optional<std::string> StoredOnDisk() const {
        std::ifstream in(folder / engine::Prefs::FILE_NAME, std::ios::binary);
        if (!in) return std::nullopt;
        auto json = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
        auto it = json.find(curbside::ManagerSave::PREFS_KEY);
        if (json.is_discarded() || it == json.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    }
    static std::vector<NameValue> Loaded() {
        std::vector<NameValue> out;
        for (const auto& var : curbside::ManagerSave::PlayerVars())
            out.emplace_back(var->varName, var->varValue.value_or("<null>"));
        return out;
    }
    int Warnings() const {
        int count = 0;
        for (const auto& entry : log->Entries()) count += entry.level == engine::LogLevel::Warning;
        return count;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::LogCapture> log;
};

}  // namespace varstest
