#include "game/GameSetup.h"

#include "core/save/PrefsSettings.h"
#include "core/tween/TweenInitModule.h"
#include "engine/SceneManager.h"
#include "flow/GameScene.h"

namespace game {

namespace {
bool sceneBuilt = false;
std::string sceneError;
}  // namespace

void GameSetup::InitialiseServices() {
    curbside::PrefsSettings::Initialise(curbside::PrefsSettings::CreateDefault());
    curbside::TweenInitModule::Load().CreateComponent();
    engine::SceneManager::RegisterScene(GAME_SCENE, [] {
        sceneError.clear();
        sceneBuilt = curbside::BuildGameScene(sceneError);
    });
}

bool GameSetup::LoadGameScene(std::string& error) {
    sceneBuilt = false;
    engine::SceneManager::LoadScene(GAME_SCENE);
    if (!sceneBuilt) error = sceneError.empty() ? "the game scene could not be built" : sceneError;
    return sceneBuilt;
}

}  // namespace game
