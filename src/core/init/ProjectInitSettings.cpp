/*
 * Turns a JSON document into two ordered lists of module objects and runs them. Load resolves the
 * path, LoadFromFile reads and parses the text, and FromJson builds the screen settings and both
 * lists through ReadList and MakeModule. An error found on the way travels up as a false or null
 * result with its text; LoadFromFile then logs it and returns BuiltIn instead, so a half-read
 * document does not reach its caller.
 */
#include "core/init/ProjectInitSettings.h"

#include "core/init/AudioControllerInitModule.h"
#include "core/init/FloatingMessageInitModule.h"
#include "core/init/GameLoadingInitModule.h"
#include "core/init/IAPManagerInitModule.h"
#include "core/init/PrefsInitModule.h"
#include "core/init/TweenInitModule.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <typeindex>

namespace curbside {

namespace {
// An absent field counts as success and leaves out at the module's own default; only a value of
// the wrong type fails. Numbers are not converted, so 1 is refused where true is meant.
bool ReadBool(const nlohmann::json& entry, const char* field, bool& out, std::string& error) {
    auto it = entry.find(field);
    if (it == entry.end()) return true;
    if (!it->is_boolean()) {
        error = std::string(field) + " is not a boolean";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// Null means failure here, with the reason in error. A "TweenInitModule" entry reads its own
// settings from disk during this call, and a bad tween file is logged there without failing the
// entry.
std::shared_ptr<InitModule> MakeModule(const nlohmann::json& entry, std::string& error) {
    // The order of the tests matters: indexing a const JSON value by a key it lacks is undefined,
    // so contains must come before entry["type"].
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        error = "an entry is neither null nor an object with a \"type\"";
        return nullptr;
    }
    const std::string type = entry["type"].get<std::string>();
    std::shared_ptr<InitModule> module;
    if (type == "PrefsInitModule") {
        module = std::make_shared<PrefsInitModule>();
    } else if (type == "TweenInitModule") {
        // The tween engine keeps its own settings file.
        module = std::make_shared<TweenInitModule>(TweenInitModule::Load());
    } else if (type == "AudioControllerInitModule") {
        auto audio = std::make_shared<AudioControllerInitModule>();
        if (!ReadBool(entry, "playRandomMusic", audio->playRandomMusic, error)) return nullptr;
        module = audio;
    } else if (type == "IAPManagerInitModule") {
        module = std::make_shared<IAPManagerInitModule>();
    } else if (type == "FloatingMessageInitModule") {
        auto messages = std::make_shared<FloatingMessageInitModule>();
        if (!ReadBool(entry, "canvas", messages->canvas, error)) return nullptr;
        module = messages;
    } else if (type == "GameLoadingInitModule") {
        auto loading = std::make_shared<GameLoadingInitModule>();
        if (!ReadBool(entry, "manualControlMode", loading->manualControlMode, error)) return nullptr;
        if (!ReadBool(entry, "loadingCanvasObject", loading->loadingCanvasObject, error)) return nullptr;
        module = loading;
    } else {
        error = "unknown module type \"" + type + "\"";
        return nullptr;
    }
    // Applied after the type is known, so the name given by the module's constructor stands unless
    // the entry overrides it.
    if (auto it = entry.find("moduleName"); it != entry.end()) {
        if (!it->is_string()) {
            error = type + ": moduleName is not a text";
            return nullptr;
        }
        module->moduleName = it->get<std::string>();
    }
    return module;
}

// Appends in document order, since Initialise runs the modules in list order. On failure out keeps
// the entries read so far, which is harmless because FromJson then drops the whole settings
// object.
bool ReadList(const nlohmann::json& json, const char* field, std::vector<std::shared_ptr<InitModule>>& out,
              std::string& error) {
    auto it = json.find(field);
    if (it == json.end()) return true;
    if (!it->is_array()) {
        error = std::string(field) + " is not a list";
        return false;
    }
    for (const nlohmann::json& entry : *it) {
        // A null in the document is a legal empty slot and must be caught before MakeModule, whose
        // own null result means an error. [null, {"type": "X"}] stores one empty slot, then fails
        // on the unknown type X.
        if (entry.is_null()) {
            out.push_back(nullptr);
            continue;
        }
        std::string why;
        auto module = MakeModule(entry, why);
        if (!module) {
            error = std::string(field) + ": " + why;
            return false;
        }
        out.push_back(std::move(module));
    }
    return true;
}
}  // namespace

// All or nothing. ScreenSettings::FromJson by itself keeps defaults for bad fields, but here a
// single error rejects the document: a defaultFrameRate of 45 leads LoadFromFile to the built-in
// list. Only the first screen error is passed on. Missing sections are fine and leave default
// settings or empty lists.
std::shared_ptr<ProjectInitSettings> ProjectInitSettings::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the document is not an object";
        return nullptr;
    }
    auto settings = std::make_shared<ProjectInitSettings>();
    if (auto it = json.find("screenSettings"); it != json.end()) {
        std::vector<std::string> errors;
        settings->screenSettings = ScreenSettings::FromJson(*it, errors);
        if (!errors.empty()) {
            error = errors.front();
            return nullptr;
        }
    }
    if (!ReadList(json, "coreModules", settings->coreModules, error)) return nullptr;
    if (!ReadList(json, "modules", settings->modules, error)) return nullptr;
    return settings;
}

// Must stay in step with the shipped init.json, as it replaces that file whenever the file can't
// be used.
std::shared_ptr<ProjectInitSettings> ProjectInitSettings::BuiltIn() {
    auto settings = std::make_shared<ProjectInitSettings>();
    settings->coreModules.push_back(std::make_shared<PrefsInitModule>());
    settings->coreModules.push_back(std::make_shared<TweenInitModule>(TweenInitModule::Load()));
    settings->modules.push_back(std::make_shared<AudioControllerInitModule>());
    settings->modules.push_back(std::make_shared<IAPManagerInitModule>());
    settings->modules.push_back(std::make_shared<FloatingMessageInitModule>());
    auto loading = std::make_shared<GameLoadingInitModule>();
    loading->manualControlMode = true;
    settings->modules.push_back(loading);
    return settings;
}

// Never returns null: each failing step logs its reason and falls back to BuiltIn.
std::shared_ptr<ProjectInitSettings> ProjectInitSettings::LoadFromFile(const std::filesystem::path& path) {
    std::string bytes;
    std::string error;
    if (!engine::Files::ReadAll(path, bytes, error, MAX_FILE_BYTES)) {
        engine::Log::Error("[Initialiser]: can't read {0}: {1}; the built-in module list is used.", path.string(),
                           error);
        return BuiltIn();
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested next.
    auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("[Initialiser]: {0} is not valid JSON; the built-in module list is used.", path.string());
        return BuiltIn();
    }
    auto settings = FromJson(json, error);
    if (!settings) {
        engine::Log::Error("[Initialiser]: {0}: {1}; the built-in module list is used.", path.string(), error);
        return BuiltIn();
    }
    return settings;
}

std::shared_ptr<ProjectInitSettings> ProjectInitSettings::Load() {
    return LoadFromFile(engine::ContentFolder::Path() / FILE_NAME);
}

// Core modules finish CreateComponent before the first ordinary module starts, so the latter may
// rely on them. The screen settings are not applied here.
void ProjectInitSettings::Initialise(Initialiser& initialiser) const {
    for (const auto& module : coreModules)
        if (module) module->CreateComponent(initialiser);
    for (const auto& module : modules)
        if (module) module->CreateComponent(initialiser);
}

// Compares the dynamic type of each module, so one of a class derived from type does not match.
// The null test must stay first, because an empty slot can't be dereferenced for typeid.
bool ProjectInitSettings::HasModule(const std::type_info& type) const {
    auto matches = [&type](const std::shared_ptr<InitModule>& module) {
        return module && std::type_index(typeid(*module)) == std::type_index(type);
    };
    for (const auto& m : coreModules)
        if (matches(m)) return true;
    for (const auto& m : modules)
        if (matches(m)) return true;
    return false;
}

}  // namespace curbside
