#pragma once
// The framework's start-up list, read from content/init.json: the screen settings and two lists
// of modules, core modules first, each run once in its authored order; a null entry is an empty
// slot and is skipped.
//
//   {"screenSettings": {"defaultFrameRate": 60},
//    "coreModules": [{"type": "PrefsInitModule"}, {"type": "TweenInitModule"}],
//    "modules": [{"type": "GameLoadingInitModule", "manualControlMode": true}, null]}
//
// A file that is missing or that cannot be used whole (not JSON, an unknown module type, a bad
// field) gives the built-in list, which is the shipped file's, with one log line saying why.

#include "core/init/InitModule.h"
#include "core/init/ScreenSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace curbside {

class ProjectInitSettings {
public:
    static constexpr const char* FILE_NAME = "init.json";
    static constexpr std::size_t MAX_FILE_BYTES = 64u << 10;

    ScreenSettings screenSettings;
    std::vector<std::shared_ptr<InitModule>> coreModules;  // null entries are empty slots
    std::vector<std::shared_ptr<InitModule>> modules;

    static std::shared_ptr<ProjectInitSettings> Load();
    static std::shared_ptr<ProjectInitSettings> LoadFromFile(const std::filesystem::path& path);
    // Null, with the reason, when the document cannot be used whole.
    static std::shared_ptr<ProjectInitSettings> FromJson(const nlohmann::json& json, std::string& error);
    // Prefs, Tween | Audio Controller, IAP Manager, Floating Message, Game Loading (manual).
    static std::shared_ptr<ProjectInitSettings> BuiltIn();

    // CreateComponent of every core module, then of every other module, skipping empty slots.
    void Initialise(Initialiser& initialiser) const;
    // True when one of the two lists holds a module of exactly that type.
    bool HasModule(const std::type_info& type) const;
};

}  // namespace curbside
