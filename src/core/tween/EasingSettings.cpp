/*
 * Turns the authored JSON into a list of named curves and collects problems as text. FromJson
 * walks the array in order and ReadEntry judges one entry, giving either a finished curve or the
 * reason it was refused.
 */
#include "core/tween/EasingSettings.h"

#include <nlohmann/json.hpp>

namespace curbside {

namespace {
// Stops at the first failed check, so an entry reports one reason, and out is assigned only after
// all checks pass.
bool ReadEntry(const nlohmann::json& entry, CustomEasingFunction& out, std::string& error) {
    if (!entry.is_object()) {
        error = "not an object";
        return false;
    }
    auto name = entry.find("name");
    // The order matters: get_ref throws on a value that is not a string, so the type is tested
    // first.
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        error = "\"name\" is missing or not a non-empty string";
        return false;
    }
    // Counts bytes, not characters; 128 are accepted and 129 refused.
    if (name->get_ref<const std::string&>().size() > EasingSettings::MAX_NAME_LENGTH) {
        error = "\"name\" is too long";
        return false;
    }
    auto curve = entry.find("easingCurve");
    engine::AnimationCurve read;
    // The missing case is tested first so that the end iterator is not dereferenced.
    if (curve == entry.end() || !engine::AnimationCurve::FromJson(*curve, read, error)) {
        error = "\"easingCurve\": " + (curve == entry.end() ? std::string("missing") : error);
        return false;
    }
    out = CustomEasingFunction(name->get<std::string>(), std::move(read));
    return true;
}
}  // namespace

EasingSettings EasingSettings::FromJson(const nlohmann::json& json, std::vector<std::string>& errors) {
    EasingSettings settings;
    if (!json.is_object()) {
        errors.push_back("easingSettings: not an object");
        return settings;
    }
    auto list = json.find("customEasingFunctions");
    // An absent list is valid and gives empty settings without an error.
    if (list == json.end()) return settings;
    if (!list->is_array()) {
        errors.push_back("easingSettings.customEasingFunctions: not an array");
        return settings;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Counts the curves kept, not the entries read, so refused entries do not use up the
        // limit.
        if (settings.customEasingFunctions.size() >= MAX_CUSTOM_EASINGS) {
            errors.push_back("easingSettings.customEasingFunctions: more than " + std::to_string(MAX_CUSTOM_EASINGS) +
                             " curves, the rest are ignored");
            break;
        }
        CustomEasingFunction function;
        std::string error;
        if (ReadEntry((*list)[i], function, error))
            settings.customEasingFunctions.push_back(std::move(function));
        else
            errors.push_back("easingSettings.customEasingFunctions[" + std::to_string(i) + "]: " + error);
    }
    return settings;
}

}  // namespace curbside
