#include "flow/GameController.h"

#include "board/LevelController.h"
#include "board/RaycastController.h"
#include "core/audio/AudioController.h"
#include "core/init/GameLoading.h"
#include "core/particles/ConfettiEffect.h"
#include "core/particles/ParticlesController.h"
#include "core/save/SaveController.h"
#include "core/tween/SystemTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UIController.h"
#include "dock/BusBehavior.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "economy/CurrenciesController.h"
#include "economy/LivesManager.h"
#include "economy/SkinStoreController.h"
#include "engine/Runtime.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/Weak.h"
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
    completePageCase.reset();
}

// Works before Awake and after OnDestroy too: without a controller, callers get the defaults,
// which means bus mode.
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
    // Before the level controller, which builds the selected world.
    SkinStoreController::Init();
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

// A negative index keeps the save's level. The index is zero-based, so 4 is the level that the log
// lines call level 5. The replay flag is cleared, so the chosen level counts as a fresh one.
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
    KillActive(completePageCase);  // a won board replaced before its page showed
    controller->LoadLevel([onComplete] {
        if (onComplete) onComplete();
    });
    // The interstitial asked for on leaving this level is judged by the level it was played on.
    ManagerAds::SetPlayerLevel(LevelController::DisplayLevelNumber() + 1);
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

// The active test lets only the first ending count: a loss reported after a win, or a second loss,
// changes nothing.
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
    // The level number is left alone, so the next load is a replay of the lost level.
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
    if (UIController::Instance()) UIController::HidePage<UIGame>();
    PlayEndSound(AudioController::sounds().completeSound);
    Celebrate();
    ShowCompleteOnceTheBusHasLeft();
    EndPlayTest();
}

void GameController::Celebrate() {
    if (!gameController || !ParticlesController::Instance()) return;
    EnvironmentBehavior* environment = EnvironmentBehavior::Current();
    DockBehavior* dock = environment ? environment->Dock() : nullptr;
    // From the dock, the row the whole level went through.
    glm::vec3 from = dock ? dock->transform()->position() : glm::vec3(0.0f);
    ConfettiEffect::Play(from + glm::vec3(0.0f, 0.5f, 0.0f), gameController->confettiColours);
}

// The player sees the last bus take its passengers away before the page covers the board: the
// bus leaving the stop is the one still collecting when the win is reported.
void GameController::ShowCompleteOnceTheBusHasLeft() {
    engine::Weak<BusBehavior> leaving(EnvironmentBehavior::CollectingBus());
    const double wonAt = engine::Time::time();
    KillActive(completePageCase);
    completePageCase = Tween::DoWaitForCondition([leaving, wonAt](SystemTweenCases::Condition& wait) {
        const double waited = engine::Time::time() - wonAt;
        BusBehavior* bus = leaving.Get();
        const bool busGone = !bus || !bus->gameObject()->activeInHierarchy();
        if (waited < WIN_PAGE_MAX_DELAY && (waited < WIN_PAGE_MIN_DELAY || !busGone)) return;
        wait.Kill();
        if (UIController::Instance()) UIController::ShowPage<UIComplete>();
    });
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

// Allowed in the middle of a level: clearing isGameActive abandons it without a win or a loss, and
// the level number stays.
void GameController::ReplayLevel() {
    isGameActive = false;
    if (UIController::Instance()) UIController::ShowPage<UIMainMenu>();
    SetReplaying(true);
    engine::Log::Info("MANAGER ADS INTERSTITIAL");
    ManagerAds::ShowInterstitial();
    LoadLevel(nullptr);
}

// Reloads in place, with no menu and no ad. isGameActive is not touched, so a running level is
// still active afterwards, and since StartGame is not called no further life is taken.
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
        if (completePageCase && completePageCase->IsActive) {
            // Quit while the last bus was still driving off: the page that pays never showed.
            const LevelData* level = LevelController::LoadedStageData();
            if (level && level->CoinsReward() > 0) {
                CurrenciesController::Add(CurrencyType::Coins, level->CoinsReward());
                engine::Log::Info("[Game Controller]: quit before the complete page showed; its reward of {0} is paid.",
                                  level->CoinsReward());
            }
        } else if (UIComplete* complete = UIController::Instance() ? UIController::GetPage<UIComplete>() : nullptr) {
            complete->PayOutstanding();
        }
        return;
    }
    SetReplaying(true);
}

void GameController::OnDestroy() {
    // Awake of a newer controller may already have replaced the pointer; the old one must not
    // clear it.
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

// Ids count up from 1 and are not reused until ResetStatics, so 0 can stand for no subscription.
int GameController::AddLevelChangedListener(SimpleCallback listener) {
    int id = nextListenerId++;
    levelChangedListeners.push_back({id, std::move(listener)});
    return id;
}

// An unknown or already removed id does nothing.
void GameController::RemoveLevelChangedListener(int id) {
    std::erase_if(levelChangedListeners, [id](const Listener& l) { return l.id == id; });
}

void GameController::RaiseLevelChanged() {
    // A copy, so that a listener may unsubscribe (or subscribe) while being called.
    std::vector<Listener> listeners = levelChangedListeners;
    // A listener removed during this round is still called in it; one added waits for the next
    // load.
    for (const Listener& listener : listeners)
        if (listener.callback) listener.callback();
}

// For example, "N8curbside15LevelControllerE" demangles to "curbside::LevelController"; the last
// "::" is at 8, so the text from 10, "LevelController", is returned. If demangling fails, the
// mangled name is used instead.
std::string GameController::ShortTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the free deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace curbside
