#pragma once
// The framework's one persistent object: created in the framework's first scene, it applies the
// screen settings, runs the authored start-up modules (core modules first), and on its first
// frame loads the next scene behind the loading screen. It outlives every scene and saves the
// game whenever the application loses focus.

#include "core/init/ProjectInitSettings.h"
#include "engine/Behaviour.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace curbside {

class Initialiser : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "Initialiser";
    static constexpr const char* LOADING_MESSAGE = "Loading..";

    std::shared_ptr<ProjectInitSettings> initSettings;

    // Makes the object (kept across scene loads), applies the screen settings and runs the
    // modules; nextScene is the scene its first frame loads. A second call returns the first.
    static Initialiser* Create(std::shared_ptr<ProjectInitSettings> settings, const std::string& nextScene);

    // Runs once: with a loading scene the game scene is loaded behind the loading screen,
    // without, only the loading tasks run.
    void Initialise(bool loadingScene);

    template <typename Module>
    static bool IsModuleInitialised() {
        return IsModuleInitialised(typeid(Module));
    }
    static bool IsModuleInitialised(const std::type_info& moduleType);

    static Initialiser* Instance() { return instance; }
    static bool IsInititalized() { return isInititalized; }
    static bool IsStartInitialized() { return isStartInitialized; }
    static const ProjectInitSettings* InitSettings() { return instance ? instance->initSettings.get() : nullptr; }

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    static inline Initialiser* instance = nullptr;
    static inline bool isInititalized = false;
    static inline bool isStartInitialized = false;
};

}  // namespace curbside
