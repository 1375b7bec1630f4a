#pragma once
// The authored settings of the tween engine and the start-up step that creates it: the host
// behaviour on a persistent object, the three list capacities, then the easing library.

#include "core/init/InitModule.h"
#include "core/tween/EasingSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace curbside {

class Tween;

class TweenInitModule : public InitModule {
public:
    TweenInitModule() : InitModule("Tween") {}

    static constexpr const char* FILE_NAME = "tween.json";
    // Far above any list the game fills; keeps a bad file from asking for gigabytes.
    static constexpr int MAX_LIST_CAPACITY = 100000;

    EasingSettings easingSettings;
    int tweensUpdateCount = 300;
    int tweensFixedUpdateCount = 30;
    int tweensLateUpdateCount = 0;  // grows on demand
    bool verboseLogging = false;

    // Reads tween.json from the content folder. A missing or bad file, or a bad field, is logged
    // with the path, the field and the reason; whatever could not be read keeps its default.
    static TweenInitModule Load();
    static TweenInitModule LoadFromFile(const std::filesystem::path& path);
    static TweenInitModule FromJson(const nlohmann::json& json, std::vector<std::string>& errors);

    // Adds the host to initialiser (null: to a new root object named "Tween"), keeps that object
    // across scene loads, sizes the lists and initialises the easing library. Returns the host.
    Tween* CreateComponent(engine::GameObject* initialiser = nullptr) const;
    // As a start-up module: the host goes on the initialiser's object.
    void CreateComponent(Initialiser& initialiser) override;

private:
    static void ReadCapacity(const nlohmann::json& json, const char* field, int& out, std::vector<std::string>& errors);
};

}  // namespace curbside
