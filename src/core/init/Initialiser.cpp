/*
 * Brings the framework up in two steps. Create builds the persistent object and runs the modules
 * at once; Start, on the first frame, hands over to GameLoading, so modules can still add loading
 * tasks and listeners before the load begins.
 */
#include "core/init/Initialiser.h"

#include "core/init/GameLoading.h"
#include "core/save/SaveController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace curbside {

ENGINE_REGISTER_STATICS(Initialiser);

Initialiser* Initialiser::Create(std::shared_ptr<ProjectInitSettings> settings, const std::string& nextScene) {
    if (instance) return instance;
    if (!settings) settings = ProjectInitSettings::BuiltIn();
    settings->screenSettings.Apply();
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    auto* initialiser = object->AddComponent<Initialiser>();
    initialiser->initSettings = std::move(settings);
    // Registered before the modules run, so a module that calls Instance or InitSettings already
    // gets this object.
    instance = initialiser;
    isInititalized = true;
    GameLoading::SetSceneToLoad(nextScene);
    engine::Log::Info("[Initialiser]: starting the framework's modules.");
    initialiser->initSettings->Initialise(*initialiser);
    return initialiser;
}

void Initialiser::Start() {
    Initialise(true);
}

void Initialiser::Initialise(bool loadingScene) {
    // The flag is static and shared by both modes: after an Initialise(false) the later Start
    // loads no scene.
    if (isStartInitialized) return;
    isStartInitialized = true;
    if (loadingScene) {
        GameLoading::SetLoadingMessage(LOADING_MESSAGE);
        GameLoading::LoadGameScene(nullptr);
    } else {
        GameLoading::SimpleLoad(nullptr);
    }
}

bool Initialiser::IsModuleInitialised(const std::type_info& moduleType) {
    // Asks the settings whether they hold the module; how its CreateComponent went is not
    // consulted here.
    return instance && instance->initSettings && instance->initSettings->HasModule(moduleType);
}

void Initialiser::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveController::Save();
}

void Initialiser::OnDestroy() {
    if (instance == this) instance = nullptr;
    isInititalized = false;
}

void Initialiser::ResetStatics() {
    instance = nullptr;
    isInititalized = false;
    isStartInitialized = false;
}

}  // namespace curbside
