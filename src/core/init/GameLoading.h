#pragma once
// Loads the game scene behind the loading screen: first the loading tasks, one at a time, then
// the scene, and the screen stays up until at least MINIMUM_LOADING_TIME has passed since the
// routine began (and, in manual mode, until the game says it may hide). The routine runs one
// step a frame on the tween engine's host, which outlives scene loads.
//
// The clock is the game's unscaled time unless another is given: a run without a window steps
// its frames unpaced, so the minimum costs it frames, not seconds; a window gives the wall clock.

#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace curbside {

class LoadingTask;

class GameLoading {
public:
    static constexpr float MINIMUM_LOADING_TIME = 2.0f;
    static constexpr float MANUAL_MODE_WARNING_SECONDS = 10.0f;
    static constexpr const char* MANUAL_MODE_WARNING =
        "[Loading]: Seems like you forget to call MarkAsReadyToHide method to finish the loading process.";

    using LoadingListener = std::function<void(float state, const std::string& message)>;
    using FinishedListener = std::function<void()>;
    using ClockFunction = std::function<double()>;

    // The scene the loader loads after the tasks (the one that follows the initialiser's).
    static void SetSceneToLoad(std::string sceneName) { sceneToLoad = std::move(sceneName); }
    static const std::string& SceneToLoad() { return sceneToLoad; }
    // Seconds since any fixed start; null: the game's unscaled time.
    static void SetClock(ClockFunction clock) { clockFunction = std::move(clock); }

    // False (logged) when no tween host runs to carry the routine.
    static bool LoadGameScene(std::function<void()> onSceneLoaded);
    static bool SimpleLoad(std::function<void()> onSceneLoaded);
    static void SetLoadingMessage(std::string message) { loadingMessage = std::move(message); }
    static const std::string& LoadingMessage() { return loadingMessage; }
    static void AddTask(std::shared_ptr<LoadingTask> task);
    static void MarkAsReadyToHide() { isReadyToHide = true; }
    static void EnableManualControlMode() { manualControlMode = true; }

    static bool IsReadyToHide() { return isReadyToHide; }
    static bool IsManualControlMode() { return manualControlMode; }
    static bool IsLoading() { return loading; }
    static bool IsFinished() { return finished; }
    // 0 at the routine's start, 1 once the screen may go: the larger share of the minimum time
    // passed and the tasks done.
    static float Progress();

    static int AddLoadingListener(LoadingListener listener);
    static int AddFinishedListener(FinishedListener listener);
    static void RemoveListener(int id);

    static void ResetStatics();

private:
    static double Now();
    static engine::Routine SceneLoadRoutine(std::function<void()> onSceneLoaded);
    static engine::Routine SimpleLoadRoutine(std::function<void()> onSceneLoaded);
    static engine::Routine RunTasks();
    static engine::Routine ManualModeWarning();
    static void RaiseLoading(float state, const std::string& message);
    static void RaiseFinished();

    struct Listener {
        int id;
        LoadingListener loading;
        FinishedListener finished;
    };

    static inline std::string sceneToLoad;
    static inline ClockFunction clockFunction;
    static inline std::string loadingMessage;
    static inline std::vector<std::shared_ptr<LoadingTask>> loadingTasks;
    static inline std::vector<Listener> listeners;
    static inline int nextListenerId = 1;
    static inline bool isReadyToHide = false;
    static inline bool manualControlMode = false;
    static inline bool loading = false;
    static inline bool finished = false;
    static inline double startTime = 0;
    static inline float taskShare = 1.0f;
};

}  // namespace curbside
