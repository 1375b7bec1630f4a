/*
 * Reads and checks everything that can refuse the game before it creates the first object, then
 * builds the scene as one chain of dependent steps. The camera subscribes to level loads, the
 * purchase services come up, and an inactive holder object collects the controllers together with
 * their loaded settings. Activating the holder hands control to those controllers; GameController
 * then loads the level, which in turn calls back into the camera.
 */
#include "flow/GameScene.h"

#include "board/ElementTemplates.h"
#include "board/LevelController.h"
#include "board/LevelDatabaseLoader.h"
#include "board/LevelFileReader.h"
#include "core/particles/ParticlesController.h"
#include "core/particles/ParticlesSettings.h"
#include "core/particles/RingEffectController.h"
#include "core/pool/PoolManager.h"
#include "core/ui/UIController.h"
#include "dock/SkinTemplates.h"
#include "economy/CurrenciesController.h"
#include "economy/CurrenciesDatabase.h"
#include "economy/IAPCanvas.h"
#include "economy/IAPManager.h"
#include "economy/LivesData.h"
#include "economy/LivesManager.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flow/BoardCamera.h"
#include "flow/GameController.h"
#include "flow/GameScreens.h"
#include "powerups/PUController.h"
#include "powerups/TutorialCanvasController.h"
#include "powerups/TutorialController.h"

#include <utility>

namespace curbside {

namespace {
// Only logs. Whether the game can go on is decided by the callers, from what the loader or
// IsPlayable returns, so a listed error need not stop the start by itself.
void ReportIssues(const std::vector<LevelIssue>& issues) {
    for (const LevelIssue& issue : issues) {
        if (issue.IsError())
            engine::Log::Error("[Level Database]: {0}", issue.ToString());
        else
            engine::Log::Warning("[Level Database]: {0}", issue.ToString());
    }
}

// A play-test level is checked like any level; one that cannot be played stops the game.
bool ReadPlayTestLevel(const std::filesystem::path& file, LevelData& level, std::string& error) {
    std::vector<LevelIssue> issues;
    bool read = LevelFileReader::ReadFile(file, level, issues);
    // Reported before the verdict, because the message below sends the player to these log lines.
    // A level that was read but isn't playable is refused as well.
    ReportIssues(issues);
    if (read && level.IsPlayable()) return true;
    error = "the level file " + file.string() + " cannot be played (see the errors above)";
    return false;
}

void AddMainCamera() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    auto* boardCamera = cameraObject->AddComponent<BoardCamera>();
    // The listener list is static, so this works before a GameController exists. Subscribing this
    // early means the first level load already frames the board.
    GameController::AddLevelChangedListener([boardCamera] {
        boardCamera->Frame(LevelController::LevelWidth(), LevelController::LevelHeight(), LevelController::StartZ());
    });
}
// The purchase manager and its overlay come up once per run, before the store page that lists
// the manager's offers; the start-up may have done it already.
void InitialisePurchases() {
    if (!IAPManager::IsInitialised()) IAPManager::Initialise(IAPSettings::Load());
    if (!IAPCanvas::Instance()) {
        IAPCanvas* overlay = IAPCanvas::Build(nullptr);
        if (overlay) engine::DontDestroyOnLoad(overlay->gameObject());
        IAPCanvas::Init(overlay);
    }
}
}  // namespace

bool BuildGameScene(const GameSceneOptions& options, std::string& error) {
    std::filesystem::path databaseFile = LevelDatabaseLoader::DefaultPath();
    LevelDatabase database;
    std::vector<LevelIssue> issues;
    bool playable = LevelDatabaseLoader::Load(databaseFile, database, issues);
    ReportIssues(issues);
    if (!playable) {
        error = "no playable level in " + databaseFile.string() + " (see the errors above)";
        return false;
    }
    // Stays a default level unless a file was named, which is why the later hand-over tests the
    // path and not this object.
    LevelData playTest;
    if (!options.levelFile.empty() && !ReadPlayTestLevel(options.levelFile, playTest, error)) return false;
    AddMainCamera();
    InitialisePurchases();
    engine::GameObject* holder = engine::GameObject::Create(GameController::SCRIPTS_HOLDER_NAME);
    // Inactive while it is filled: the controllers wake together, once their authored fields
    // are set, as the scene's own objects would.
    holder->SetActive(false);
    holder->AddComponent<PoolManager>();
    // Without the effects file (logged) the game plays on without effects.
    std::shared_ptr<ParticlesSettings> effects = ParticlesSettings::Load();
    // An empty record stands in for the missing one, since the next lines read through the pointer
    // unchecked. Its values also decide whether the rings are initialised at the end.
    if (!effects) effects = std::make_shared<ParticlesSettings>();
    holder->AddComponent<ParticlesController>()->particles = effects->particles;
    auto* rings = holder->AddComponent<RingEffectController>();
    rings->ringEffectPrefab = effects->ringEffectPrefab;
    rings->defaultGradient = effects->ringGradient;
    holder->AddComponent<CurrenciesController>()->currenciesDatabase = CurrenciesDatabase::Load();
    holder->AddComponent<LivesManager>()->data = LivesData::Load();
    holder->AddComponent<PUController>()->database = PUDatabase::Load();
    auto* levels = holder->AddComponent<LevelController>();
    // The local database is spent after this move; later steps must use levels->database, as the
    // binding below does.
    levels->database = std::move(database);
    ElementLooks looks = ElementLooks::Load(engine::ContentFolder::Path() / ElementLooks::FILE_NAME);
    ElementTemplates::Bind(levels->database, levels->effectTemplates, levels->tileData, looks);
    const std::filesystem::path skinsFile = engine::ContentFolder::Path() / SkinLooks::FILE_NAME;
    SkinTemplates::InstallShipped(SkinLooks::Load(skinsFile), looks, levels->startZ, skinsFile);
    if (!options.levelFile.empty()) levels->SetPlayTestLevel(std::move(playTest));
    // GameController looks up its sibling components in Awake. TutorialController is added only
    // further down, and is still found because nothing wakes until the holder is activated.
    auto* game = holder->AddComponent<GameController>();
    for (const auto& [kind, colour] : looks.passengerColours) game->confettiColours.push_back(colour);
    game->data = GameData::Load(engine::ContentFolder::Path() / GameData::FILE_NAME);
    // An index of 0 is not the same as no index: 0 makes ApplyStartLevel write level 0 into the
    // save's display and real numbers, while an unset option leaves -1 and the saved progress
    // stands.
    if (options.startLevelIndex) game->startLevelIndex = *options.startLevelIndex;
    // Has to follow the load, which replaces the whole record. The option can only switch buses
    // off, never on.
    if (options.dockOnly) game->data.activateVehicles = false;
    // Built before the tutorial canvas, which takes the UI root's transform as its parent.
    game->uiController = GameScreens::Build(options.dev);
    holder->AddComponent<TutorialController>()->tutorialCanvasController =
        TutorialCanvasController::Build(game->uiController ? game->uiController->transform() : nullptr);
    // InitialiseGame reads this once to decide whether the game stands still, so it must be set
    // before the holder is activated.
    game->startPage = options.page;
    holder->SetActive(true);
    if (rings->ringEffectPrefab) rings->Initialise();
    return true;
}

}  // namespace curbside
