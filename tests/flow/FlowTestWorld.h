#pragma once
// A headless game world on its own content and data folders: small level files written for the
// test, an empty save, and a Runtime stepped frame by frame.

#include "engine/Files.h"
#include "engine/Runtime.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace curbside::test {

class FlowTestWorld {
public:
    FlowTestWorld() {
        std::string pattern = (std::filesystem::temp_directory_path() / "curbside-flow-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root = pattern;
        std::filesystem::create_directories(root / "content" / "levels");
        std::filesystem::create_directories(root / "data");
        runtime = std::make_unique<engine::Runtime>();
        // After the runtime: creating it resets the folder overrides.
        engine::ContentFolder::Set(root / "content");
        engine::DataFolder::Set(root / "data");
    }
    ~FlowTestWorld() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void WriteContent(const std::string& name, const std::string& text) const {
        std::ofstream(root / "content" / name, std::ios::binary) << text;
    }
    // Levels named 0.json, 1.json, ... listed in that order.
    void WriteLevels(const std::vector<std::string>& levels) const {
        std::string list;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            WriteContent("levels/" + std::to_string(i) + ".json", levels[i]);
            list += (i ? ", \"" : "\"") + std::to_string(i) + ".json\"";
        }
        WriteContent("levels/database.json",
                     "{\"levels\": [" + list + "], \"levelElements\": [{\"elementType\": \"Wall\"}]}");
    }

    engine::Runtime& Runtime() { return *runtime; }

private:
    std::filesystem::path root;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace curbside::test
