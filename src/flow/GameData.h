#pragma once
// Game-wide switches, authored in content/game.json. activateVehicles selects bus mode (buses
// collect the dock's passengers) or dock-only mode (three of a kind side by side vanish).

#include <filesystem>
#include <string>

namespace curbside {

class GameData {
public:
    static constexpr const char* FILE_NAME = "game.json";

    bool activateVehicles = true;

    bool ActivateVehicles() const { return activateVehicles; }

    // Reads the record; a missing or bad file (or field) is logged and keeps the defaults.
    static GameData Load(const std::filesystem::path& path);
    static GameData Parse(const std::string& text, const std::string& fileName);
};

}  // namespace curbside
