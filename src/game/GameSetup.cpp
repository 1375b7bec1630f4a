#include "game/GameSetup.h"

#include "core/audio/AudioController.h"
#include "core/audio/AudioSettings.h"
#include "core/save/PrefsSettings.h"
#include "core/init/TweenInitModule.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Vibrator.h"
#include "flow/GameScene.h"
#include "publisher/AdViews.h"
#include "publisher/LocalAdNetwork.h"
#include "publisher/ManagerAds.h"
#include "publisher/ManagerSave.h"

namespace game {

namespace {
bool sceneBuilt = false;
std::string sceneError;
}  // namespace

void GameSetup::InitialiseServices(const curbside::GameSceneOptions& sceneOptions, bool adsNetwork) {
    // The services live on one object that outlasts every scene.
    engine::GameObject* initialiser = engine::GameObject::Create("Initialiser");
    engine::DontDestroyOnLoad(initialiser);
    // The publisher's variables first: the services after them read what the player bought.
    curbside::ManagerSave::Init();
    curbside::PrefsSettings::Initialise(curbside::PrefsSettings::CreateDefault());
    curbside::TweenInitModule::Load().CreateComponent(initialiser);
    engine::Audio::Init();  // silent play when no device opens
    engine::Vibrator::Init();
    // The music is made over the first frames, so that the first picture does not wait for it.
    curbside::AudioController::Initialise(curbside::AudioSettings::Load(curbside::AudioSettings::MusicRendering::Later),
                                          initialiser);
    curbside::AudioController::PlayRandomMusic();
    // No consent is asked yet: the ads run without personalisation.
    curbside::LocalAdNetwork::SetNoFillEverywhere(!adsNetwork);
    curbside::ManagerAds::Init(false);
    curbside::AdViews::Build();  // the cards, the banner and the coffee-break notice, over every scene
    engine::SceneManager::RegisterScene(GAME_SCENE, [sceneOptions] {
        sceneError.clear();
        sceneBuilt = curbside::BuildGameScene(sceneOptions, sceneError);
    });
}

bool GameSetup::LoadGameScene(std::string& error) {
    sceneBuilt = false;
    engine::SceneManager::LoadScene(GAME_SCENE);
    if (!sceneBuilt) error = sceneError.empty() ? "the game scene could not be built" : sceneError;
    return sceneBuilt;
}

}  // namespace game
