/*
 * Reads the game switches so that every failure ends in a usable record: Load passes the file's
 * text to Parse, and both return the defaults after logging.
 */
#include "flow/GameData.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace curbside {

namespace {
constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
}

GameData GameData::Load(const std::filesystem::path& path) {
    std::string text, error;
    if (!engine::Files::ReadAll(path, text, error, MAX_FILE_BYTES)) {
        engine::Log::Error("[Game Data]: {0}; bus mode is used.", error);
        return GameData();
    }
    return Parse(text, path.string());
}

GameData GameData::Parse(const std::string& text, const std::string& fileName) {
    GameData data;
    // Exceptions are off, so malformed text gives a discarded value, which fails the object test
    // just as an array does.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        engine::Log::Error("[Game Data]: {0}: not a JSON object; bus mode is used.", fileName);
        return data;
    }
    auto field = root.find("activateVehicles");
    // A missing field is no error and is not logged.
    if (field == root.end()) return data;
    if (!field->is_boolean()) {
        engine::Log::Error("[Game Data]: {0}: activateVehicles: expected true or false; bus mode is used.", fileName);
        return data;
    }
    data.activateVehicles = field->get<bool>();
    return data;
}

}  // namespace curbside
