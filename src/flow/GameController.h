#pragma once
// The entry point of the game's own logic in the game scene. It brings the controllers up in a
// fixed order, loads the level the save holds and owns the small state machine of a level's
// life: loaded, active, won or lost, then the next level or a replay. Wins and losses are
// judged by the level controller; the screens start, advance and replay.

#include "board/LevelSave.h"
#include "core/tween/Callbacks.h"
#include "core/tween/TweenCase.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "flow/GameData.h"

#include <glm/vec4.hpp>

#include <string>
#include <typeinfo>
#include <vector>

namespace curbside {

class CurrenciesController;
class LevelController;
class ParticlesController;
class PUController;
class RaycastController;
class TutorialController;
class UIController;

class GameController : public engine::Behaviour {
public:
    static constexpr const char* SCRIPTS_HOLDER_NAME = "Scripts Holder";

    GameData data;  // authored; set by the scene assembly before the holder activates
    // The level to start at (zero-based) instead of the one the save holds; -1 keeps the save's.
    int startLevelIndex = -1;
    UIController* uiController = nullptr;  // authored: the UI root's page controller
    // Empty, or the name of a page (GameScreens) shown over the board once the game runs. Such a
    // page is a picture: the game stands still under it and nothing is paid, taken or given.
    std::string startPage;
    static constexpr float LIFE_REMOVAL_DELAY = 2.0f;  // seconds after a start
    // A won level's page waits until the last bus has driven off (its drive to the exit ends),
    // and at least the first of these, at most the second (seconds of game time).
    static constexpr float WIN_PAGE_MIN_DELAY = 0.6f;
    static constexpr float WIN_PAGE_MAX_DELAY = 3.0f;
    // Authored: the colours of a won level's confetti (the passengers' seven).
    std::vector<glm::vec4> confettiColours;

    enum class LevelResult { Playing, Won, Lost };

    static bool IsGameActive() { return isGameActive; }
    // How the level on the board stands: still playing, or won or lost.
    static LevelResult Result() { return result; }
    static const GameData& Data();
    static GameController* Instance() { return gameController; }
    static LevelSave* Progress() { return levelSave; }
    // The game shows a page for a picture (startPage): no level starts, no press acts, no
    // reward is paid and nothing is marked at quit.
    static bool IsPicture() { return picture; }
    // The level the save selects is the very first one, which starts without the main menu.
    static bool IsFirstLevel();

    // Subscribers are called after every level load; the id removes the subscription.
    static int AddLevelChangedListener(SimpleCallback listener);
    static void RemoveLevelChangedListener(int id);

    static void LoadLevel(const SimpleCallback& onComplete);
    static void StartGame();
    // For the developer controls alone: they end a level without a win or a loss.
    static void SetGameActive(bool value) { isGameActive = value; }
    static void LoseGame();
    static void WinGame();
    static void LoadNextLevel();
    static void ReplayLevel();
    static void RefreshLevelDev();

    // Finds T on the controller's own object; false and an error line when it is missing.
    template <typename T>
    bool CacheComponent(T*& component) {
        component = gameObject()->GetComponent<T>();
        if (component) return true;
        engine::Log::Error("[Game Controller]: Scripts Holder doesn't have {0} script added to it",
                           ShortTypeName(typeid(T).name()));
        return false;
    }

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    struct Listener {
        int id;
        SimpleCallback callback;
    };

    void InitialiseGame();
    void ApplyStartLevel();
    static void RaiseLevelChanged();
    static void SetReplaying(bool value);
    static void EndPlayTest();
    static void ShowFirstPage(bool startAtOnce);
    // The very first level starts at once, if there is a life to pay for it (a scene without
    // lives plays free).
    static bool StartsAtOnce();
    static bool CanPayForAStart();
    static void PlayEndSound(const engine::AudioClipPtr& clip);
    static void Celebrate();
    static void ShowCompleteOnceTheBusHasLeft();
    // "curbside::LevelController" from a mangled name, for the log line.
    static std::string ShortTypeName(const char* mangled);

    ParticlesController* particlesController = nullptr;
    CurrenciesController* currenciesController = nullptr;
    LevelController* levelController = nullptr;
    TutorialController* tutorialController = nullptr;
    PUController* powerUpsController = nullptr;
    RaycastController* raycastController = nullptr;

    static inline GameController* gameController = nullptr;
    static inline bool isGameActive = false;
    static inline LevelResult result = LevelResult::Playing;
    static inline LevelSave* levelSave = nullptr;
    // The won level's advance is already in the save (made at the win, so that a quit on the
    // complete page neither replays the level nor pays its reward again).
    static inline bool advanceStored = false;
    static inline bool picture = false;
    static inline std::vector<Listener> levelChangedListeners;
    static inline int nextListenerId = 1;
    static inline TweenCase::Ptr completePageCase;  // the won level's page, waiting for its bus
};

}  // namespace curbside
