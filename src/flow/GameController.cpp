#include "flow/GameController.h"

#include "board/LevelController.h"
#include "board/RaycastController.h"
#include "core/audio/AudioController.h"
#include "core/init/GameLoading.h"
#include "core/particles/ParticlesController.h"
#include "core/save/SaveController.h"
#include "core/tween/Tween.h"
#include "core/ui/UIController.h"
#include "economy/CurrenciesController.h"
#include "economy/LivesManager.h"
#include "engine/Runtime.h"
#include "engine/Statics.h"
#include "engine/ui/EventSystem.h"
#include "flow/GameScreens.h"
#include "flow/UIComplete.h"
#include "flow/UIGame.h"
#include "flow/UIGameOver.h"
#include "flow/UIMainMenu.h"
#include "powerups/PUController.h"
#include "powerups/TutorialController.h"
#include "publisher/ManagerAds.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace curbside {

ENGINE_REGISTER_STATICS(GameController);

void GameController::ResetStatics() {
    gameController = nullptr;
    isGameActive = false;
    result = LevelResult::Playing;
    levelSave = nullptr;
    advanceStored = false;
    picture = false;
    levelChangedListeners.clear();
    nextListenerId = 1;
}

const GameData& GameController::Data() {
    static const GameData DEFAULT_DATA;
    return gameController ? gameController->data : DEFAULT_DATA;
}

void GameController::Awake() {
    gameController = this;
    SaveController::Initialise(false, false, -1);
    levelSave = &LevelSave::Acquire();
    CacheComponent(particlesController);
    CacheComponent(currenciesController);
    CacheComponent(levelController);
    CacheComponent(tutorialController);
    CacheComponent(powerUpsController);
    raycastController = gameObject()->AddComponent<RaycastController>();
}

void GameController::Start() {
    InitialiseGame();
}

void GameController::InitialiseGame() {
    picture = !startPage.empty();
    if (uiController) uiController->Initialise();
    if (particlesController) particlesController->Initialise();
    if (currenciesController) currenciesController->Initialise();
    if (tutorialController) tutorialController->Initialise();
    if (powerUpsController) powerUpsController->Initialise();
    if (uiController) uiController->InitialisePages();
    raycastController->Initialise();
    // joins here: the skin store.
    if (levelController) levelController->Initialise();
    ApplyStartLevel();
    const bool startAtOnce = StartsAtOnce();
    ShowFirstPage(startAtOnce);
    LoadLevel([startAtOnce] {
        GameLoading::MarkAsReadyToHide();
        if (startAtOnce && IsFirstLevel()) StartGame();
    });
    if (picture) {
        // Nothing under a picture may act: no tap on the board, no press on a page.
        RaycastController::Disable();
        engine::ui::EventSystem::SetEnabled(false);
        engine::Log::Info("[Game Controller]: the page '{0}' is shown for a picture; the game stands still.",
                          startPage);
        GameScreens::ShowByName(startPage);
    } else if (IsFirstLevel() && !startAtOnce) {
        // The same answer as a tap on the board without a life.
        engine::Log::Info("[Game Controller]: there is no life to start level 1 with.");
        if (UIMainMenu* menu = UIMainMenu::Instance()) menu->ShowAddLivesPanel();
    }
}

bool GameController::IsFirstLevel() {
    return LevelController::RealLevelNumber() == 0 && LevelController::DisplayLevelNumber() == 0;
}

bool GameController::CanPayForAStart() {
    return !LivesManager::IsStarted() || LivesManager::Lives() >= 1;
}

bool GameController::StartsAtOnce() {
    return !picture && IsFirstLevel() && CanPayForAStart();
}

void GameController::ShowFirstPage(bool startAtOnce) {
    if (!UIController::Instance()) return;
    if (startAtOnce)
        UIController::ShowPage<UIGame>();
    else
        UIController::ShowPage<UIMainMenu>();
}

void GameController::ApplyStartLevel() {
    if (startLevelIndex < 0 || !levelSave) return;
    levelSave->DisplayLevelNumber = startLevelIndex;
    levelSave->RealLevelNumber = startLevelIndex;
    levelSave->ReplayingLevelAgain = false;
}

void GameController::LoadLevel(const SimpleCallback& onComplete) {
    LevelController* controller = gameController ? gameController->levelController : nullptr;
    if (!controller) {
        engine::Log::Error("[Game Controller]: There is no level controller to load the level with.");
        return;
    }
    // The callback owns its own copy: loading may finish after this call has returned.
    result = LevelResult::Playing;
    advanceStored = false;
    controller->LoadLevel([onComplete] {
        if (onComplete) onComplete();
    });
    RaiseLevelChanged();
}

void GameController::StartGame() {
    isGameActive = true;
    engine::Log::Info("[Game Controller]: level {0} started", LevelController::DisplayLevelNumber() + 1);
    if (UIController::Instance()) {
        UIController::HidePage<UIMainMenu>();
        UIController::ShowPage<UIGame>();
    }
    // Not cancelled by a quick end: every started level costs its life.
    Tween::DelayedCall(LIFE_REMOVAL_DELAY, [] { LivesManager::RemoveLife(); });
}

void GameController::LoseGame() {
    if (!isGameActive) return;
    isGameActive = false;
    result = LevelResult::Lost;
    RaycastController::Disable();
    engine::Log::Info("[Game Controller]: level {0} lost", LevelController::DisplayLevelNumber() + 1);
    if (UIController::Instance()) {
        UIController::HidePage<UIGame>();
        UIController::ShowPage<UIGameOver>();
    }
    PlayEndSound(AudioController::sounds().failSound);
    SetReplaying(true);
    EndPlayTest();
}

void GameController::WinGame() {
    if (!isGameActive) return;
    isGameActive = false;
    result = LevelResult::Won;
    RaycastController::Disable();
    engine::Log::Info("[Game Controller]: level {0} won", LevelController::DisplayLevelNumber() + 1);
    SetReplaying(false);
    // Stored now, not when the player leaves the complete page: a quit on it must not bring the
    // same level (and its reward) back.
    LevelController::AdjustLevelNumber();
    advanceStored = true;
    if (UIController::Instance()) {
        UIController::HidePage<UIGame>();
        UIController::ShowPage<UIComplete>();
    }
    PlayEndSound(AudioController::sounds().completeSound);
    EndPlayTest();
}

void GameController::EndPlayTest() {
    // A play-test ends with its level.
    if (!LevelController::IsPlayTest()) return;
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestQuit();
}

void GameController::LoadNextLevel() {
    if (isGameActive) return;
    if (!advanceStored) LevelController::AdjustLevelNumber();
    if (UIController::Instance()) UIController::ShowPage<UIMainMenu>();
    SetReplaying(false);
    engine::Log::Info("MANAGER ADS INTERSTITIAL");
    ManagerAds::ShowInterstitial();  // never waits for the ad
    LoadLevel(nullptr);
}

void GameController::ReplayLevel() {
    isGameActive = false;
    if (UIController::Instance()) UIController::ShowPage<UIMainMenu>();
    SetReplaying(true);
    engine::Log::Info("MANAGER ADS INTERSTITIAL");
    ManagerAds::ShowInterstitial();
    LoadLevel(nullptr);
}

void GameController::RefreshLevelDev() {
    if (UIController::Instance()) UIController::ShowPage<UIGame>();
    SetReplaying(true);
    LoadLevel(nullptr);
}

void GameController::OnApplicationQuit() {
    if (picture) return;  // a picture changes nothing
    if (result == LevelResult::Won) {
        // The won level is behind the player (its advance is stored): marking it for a replay
        // would bring a random level back, and coins still flying to the balance are paid now.
        if (UIComplete* complete = UIController::Instance() ? UIController::GetPage<UIComplete>() : nullptr)
            complete->PayOutstanding();
        return;
    }
    SetReplaying(true);
}

void GameController::OnDestroy() {
    if (gameController == this) gameController = nullptr;
}

void GameController::PlayEndSound(const engine::AudioClipPtr& clip) {
    // Scenes built without the audio module (tools, tests) end their levels silently.
    if (AudioController::IsAudioModuleEnabled()) AudioController::PlaySound(clip, 1, 1, 0);
}

void GameController::SetReplaying(bool value) {
    if (!levelSave) levelSave = &LevelSave::Acquire();
    if (levelSave->ReplayingLevelAgain == value) return;
    levelSave->ReplayingLevelAgain = value;
    // Kept like the level number: a quit without another change must not forget it.
    SaveController::MarkAsSaveIsRequired();
}

int GameController::AddLevelChangedListener(SimpleCallback listener) {
    int id = nextListenerId++;
    levelChangedListeners.push_back({id, std::move(listener)});
    return id;
}

void GameController::RemoveLevelChangedListener(int id) {
    std::erase_if(levelChangedListeners, [id](const Listener& l) { return l.id == id; });
}

void GameController::RaiseLevelChanged() {
    // A copy, so that a listener may unsubscribe (or subscribe) while being called.
    std::vector<Listener> listeners = levelChangedListeners;
    for (const Listener& listener : listeners)
        if (listener.callback) listener.callback();
}

std::string GameController::ShortTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace curbside
