/*
 * Runs the queued tasks and the scene load as coroutines on the Tween instance, with all state in
 * statics. LoadGameScene stamps the start time and starts SceneLoadRoutine, which awaits RunTasks,
 * requests the scene, repeats the loading message each frame until it may end, then calls the
 * callback and the finished listeners. SimpleLoad runs only the tasks and its callback: it raises
 * no events and leaves loading and finished alone.
 */
#include "core/init/GameLoading.h"

#include "core/init/LoadingTask.h"
#include "core/tween/Tween.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Statics.h"
#include "engine/Time.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(GameLoading);

double GameLoading::Now() {
    return clockFunction ? clockFunction() : engine::Time::unscaledTime();
}

void GameLoading::AddTask(std::shared_ptr<LoadingTask> task) {
    if (!task) return;
    loadingTasks.push_back(std::move(task));
}

float GameLoading::Progress() {
    if (finished) return 1.0f;
    if (!loading) return 0.0f;
    // The smaller share wins, so the value waits for the slower of clock and tasks: 1 s into the 2
    // s minimum with 3 of 4 tasks done gives min(0.5, 0.75) = 0.5.
    const float timeShare = std::clamp(static_cast<float>((Now() - startTime) / MINIMUM_LOADING_TIME), 0.0f, 1.0f);
    return std::min(timeShare, taskShare);
}

int GameLoading::AddLoadingListener(LoadingListener listener) {
    listeners.push_back({nextListenerId, std::move(listener), nullptr});
    return nextListenerId++;
}

int GameLoading::AddFinishedListener(FinishedListener listener) {
    listeners.push_back({nextListenerId, nullptr, std::move(listener)});
    return nextListenerId++;
}

void GameLoading::RemoveListener(int id) {
    // Both kinds of listener draw from one id sequence, so an id names one entry; an unknown id
    // removes nothing.
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

void GameLoading::RaiseLoading(float state, const std::string& message) {
    // A copy: a listener may remove itself (the loading screen goes when it has faded).
    std::vector<Listener> now = listeners;
    // Walking the copy means that a listener removed during this round is still called in it, so a
    // listener must check that what it captured is alive.
    for (const Listener& l : now)
        if (l.loading) l.loading(state, message);
}

void GameLoading::RaiseFinished() {
    std::vector<Listener> now = listeners;
    for (const Listener& l : now)
        if (l.finished) l.finished();
}

bool GameLoading::LoadGameScene(std::function<void()> onSceneLoaded) {
    Tween* host = Tween::Instance();
    if (!host) {
        engine::Log::Error("[Loading]: no tween engine runs; the scene {0} cannot be loaded.", sceneToLoad);
        return false;
    }
    loading = true;
    finished = false;
    startTime = Now();
    host->StartRoutine(SceneLoadRoutine(std::move(onSceneLoaded)));
    return true;
}

bool GameLoading::SimpleLoad(std::function<void()> onSceneLoaded) {
    Tween* host = Tween::Instance();
    if (!host) {
        engine::Log::Error("[Loading]: no tween engine runs; the loading tasks cannot run.");
        return false;
    }
    host->StartRoutine(SimpleLoadRoutine(std::move(onSceneLoaded)));
    return true;
}

engine::Routine GameLoading::RunTasks() {
    std::size_t index = 0;
    taskShare = loadingTasks.empty() ? 1.0f : 0.0f;
    // The size is read again on each pass, so a task added meanwhile joins the end of the queue.
    while (index < loadingTasks.size()) {
        LoadingTask& task = *loadingTasks[index];
        if (!task.isActive) task.Activate();
        if (task.isFinished) {
            ++index;
            taskShare = static_cast<float>(index) / static_cast<float>(loadingTasks.size());
        }
        // The wait follows each check, so even a task that finishes inside Activate takes a frame
        // of its own.
        co_await engine::WaitForNextFrame{};
    }
}

engine::Routine GameLoading::SceneLoadRoutine(std::function<void()> onSceneLoaded) {
    // A MarkAsReadyToHide made before this point is forgotten; one made while the tasks run still
    // counts.
    isReadyToHide = false;
    const double t0 = startTime;
    co_await RunTasks();
    const double minimumFinishTime = t0 + MINIMUM_LOADING_TIME;
    // The scene is built at the end of this frame, under the loading screen; the screen then
    // stays until the minimum has passed.
    if (!sceneToLoad.empty() && !engine::SceneManager::LoadScene(sceneToLoad))
        engine::Log::Error("[Loading]: the scene {0} is unknown; the loading screen goes without it.", sceneToLoad);
    // The body runs before the test, so listeners hear the message at least once even when the
    // minimum has already passed.
    do {
        RaiseLoading(1.0f, loadingMessage);
        co_await engine::WaitForNextFrame{};
    } while (engine::SceneManager::IsLoadPending() || Now() < minimumFinishTime);
    if (manualControlMode) {
        if (Tween* host = Tween::Instance()) host->StartRoutine(ManualModeWarning());
        while (!isReadyToHide) co_await engine::WaitForNextFrame{};
    }
    RaiseLoading(1.0f, "Done");
    co_await engine::WaitForNextFrame{};
    // The callback still sees IsLoading true; the finished listeners, called last, see IsFinished
    // true.
    if (onSceneLoaded) onSceneLoaded();
    loading = false;
    finished = true;
    RaiseFinished();
}

engine::Routine GameLoading::ManualModeWarning() {
    co_await engine::WaitForSecondsRealtime{MANUAL_MODE_WARNING_SECONDS};
    if (!isReadyToHide) engine::Log::Warning("{0}", MANUAL_MODE_WARNING);
}

engine::Routine GameLoading::SimpleLoadRoutine(std::function<void()> onSceneLoaded) {
    co_await RunTasks();
    if (onSceneLoaded) onSceneLoaded();
}

void GameLoading::ResetStatics() {
    sceneToLoad.clear();
    clockFunction = nullptr;
    loadingMessage.clear();
    loadingTasks.clear();
    listeners.clear();
    nextListenerId = 1;
    isReadyToHide = false;
    manualControlMode = false;
    loading = false;
    finished = false;
    startTime = 0;
    taskShare = 1.0f;
}

}  // namespace curbside
