/*
 * Loads the tween engine's settings and creates its host component from them. Load and
 * LoadFromFile end in FromJson, which reads field by field and collects errors instead of
 * stopping, so one bad value costs only that value. CreateComponent then turns the settings into a
 * running Tween and sets up the easing library.
 */
#include "core/init/TweenInitModule.h"

#include "core/init/Initialiser.h"
#include "core/tween/Ease.h"
#include "core/tween/Tween.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace curbside {

namespace {
constexpr std::size_t MAX_FILE_BYTES = 1u << 20;

// A wrong type adds an error and leaves out untouched, so reading goes on with the next field.
void ReadBool(const nlohmann::json& json, const char* field, bool& out, std::vector<std::string>& errors) {
    auto it = json.find(field);
    if (it == json.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        errors.push_back(std::string(field) + ": not a boolean");
}
}  // namespace

// Writes out only when the value passes both tests. For tweensUpdateCount, 100000 is accepted,
// while 100001 adds an error and leaves 300.
void TweenInitModule::ReadCapacity(const nlohmann::json& json, const char* field, int& out,
                                   std::vector<std::string>& errors) {
    auto it = json.find(field);
    if (it == json.end()) return;
    if (!it->is_number_integer()) {
        errors.push_back(std::string(field) + ": not a whole number");
        return;
    }
    // Read wide so that the range is tested before the narrowing to int, which could otherwise
    // wrap a huge number into range.
    auto value = it->get<long long>();
    if (value < 0 || value > MAX_LIST_CAPACITY) {
        errors.push_back(std::string(field) + ": " + std::to_string(value) + " is outside 0.." +
                         std::to_string(MAX_LIST_CAPACITY));
        return;
    }
    out = static_cast<int>(value);
}

// Returns a usable module even when errors is filled; a document that is not an object gives plain
// defaults.
TweenInitModule TweenInitModule::FromJson(const nlohmann::json& json, std::vector<std::string>& errors) {
    TweenInitModule module;
    if (!json.is_object()) {
        errors.push_back("the document is not an object");
        return module;
    }
    if (auto it = json.find("moduleName"); it != json.end() && it->is_string())
        module.moduleName = it->get<std::string>();
    ReadCapacity(json, "tweensUpdateCount", module.tweensUpdateCount, errors);
    ReadCapacity(json, "tweensFixedUpdateCount", module.tweensFixedUpdateCount, errors);
    ReadCapacity(json, "tweensLateUpdateCount", module.tweensLateUpdateCount, errors);
    ReadBool(json, "verboseLogging", module.verboseLogging, errors);
    if (auto it = json.find("easingSettings"); it != json.end())
        module.easingSettings = EasingSettings::FromJson(*it, errors);
    return module;
}

TweenInitModule TweenInitModule::LoadFromFile(const std::filesystem::path& path) {
    std::string bytes;
    std::string error;
    if (!engine::Files::ReadAll(path, bytes, error, MAX_FILE_BYTES)) {
        engine::Log::Error("[Tween]: Can't read {0}: {1}. The default settings are used.", path.string(), error);
        return {};
    }
    // Parsing without exceptions: bad text yields a discarded value.
    auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("[Tween]: {0} is not valid JSON. The default settings are used.", path.string());
        return {};
    }
    std::vector<std::string> errors;
    TweenInitModule module = FromJson(json, errors);
    // These errors don't discard the module, as its good fields are still used.
    for (const auto& e : errors) engine::Log::Error("[Tween]: {0}: {1}; the default is kept.", path.string(), e);
    return module;
}

TweenInitModule TweenInitModule::Load() {
    return LoadFromFile(engine::ContentFolder::Path() / FILE_NAME);
}

// A passed-in object is made persistent as well, not just a newly created one. The easing library
// is given the address of this module's own easingSettings.
Tween* TweenInitModule::CreateComponent(engine::GameObject* initialiser) const {
    engine::GameObject* host = initialiser ? initialiser : engine::GameObject::Create("Tween");
    engine::DontDestroyOnLoad(host);
    auto* tween = host->AddComponent<Tween>();
    tween->Initialise(tweensUpdateCount, tweensFixedUpdateCount, tweensLateUpdateCount, verboseLogging);
    Ease::Initialise(&easingSettings);
    return tween;
}

// gameObject() yields an object pointer, which selects the other overload rather than calling this
// one again; the returned host is not needed here.
void TweenInitModule::CreateComponent(Initialiser& initialiser) {
    CreateComponent(initialiser.gameObject());
}

}  // namespace curbside
