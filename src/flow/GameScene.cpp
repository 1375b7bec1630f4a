#include "flow/GameScene.h"

#include "board/LevelController.h"
#include "board/LevelDatabaseLoader.h"
#include "core/particles/ParticlesController.h"
#include "core/particles/ParticlesSettings.h"
#include "core/particles/RingEffectController.h"
#include "core/pool/PoolManager.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flow/GameController.h"

#include <utility>

namespace curbside {

namespace {
void ReportIssues(const std::vector<LevelIssue>& issues) {
    for (const LevelIssue& issue : issues) {
        if (issue.IsError())
            engine::Log::Error("[Level Database]: {0}", issue.ToString());
        else
            engine::Log::Warning("[Level Database]: {0}", issue.ToString());
    }
}
}  // namespace

bool BuildGameScene(std::string& error) {
    std::filesystem::path databaseFile = LevelDatabaseLoader::DefaultPath();
    LevelDatabase database;
    std::vector<LevelIssue> issues;
    bool playable = LevelDatabaseLoader::Load(databaseFile, database, issues);
    ReportIssues(issues);
    if (!playable) {
        error = "no playable level in " + databaseFile.string() + " (see the errors above)";
        return false;
    }
    engine::GameObject* holder = engine::GameObject::Create(GameController::SCRIPTS_HOLDER_NAME);
    // Inactive while it is filled: the controllers wake together, once their authored fields
    // are set, as the scene's own objects would.
    holder->SetActive(false);
    holder->AddComponent<PoolManager>();
    // Without the effects file (logged) the game plays on without effects.
    std::shared_ptr<ParticlesSettings> effects = ParticlesSettings::Load();
    if (!effects) effects = std::make_shared<ParticlesSettings>();
    holder->AddComponent<ParticlesController>()->particles = effects->particles;
    auto* rings = holder->AddComponent<RingEffectController>();
    rings->ringEffectPrefab = effects->ringEffectPrefab;
    rings->defaultGradient = effects->ringGradient;
    holder->AddComponent<LevelController>()->database = std::move(database);
    holder->AddComponent<GameController>()->data = GameData::Load(engine::ContentFolder::Path() / GameData::FILE_NAME);
    holder->SetActive(true);
    if (rings->ringEffectPrefab) rings->Initialise();
    return true;
}

}  // namespace curbside
