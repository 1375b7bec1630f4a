/*
 * Keeps the registered scene builders and at most one pending load in a single static state.
 * LoadScene records the request, and RunPendingLoad clears the old objects, updates the active
 * name and handle, and runs the builder. That happens at once when a Runtime exists and is between
 * frames; otherwise the request waits.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include <map>

namespace engine {


namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> scenes;
    std::string active;
    std::string pending;
    bool hasPending = false;
    int handle = 0;
};
SceneState& S() {
    static SceneState s;
    return s;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().scenes[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return S().scenes.count(name) > 0; }

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("[Engine]: scene '{0}' is not registered", name);
        return false;
    }
    // A second request in the same frame overwrites the first, so only the last scene named gets
    // built.
    S().pending = name;
    S().hasPending = true;
    Runtime* rt = Runtime::Current();
    if (rt && !rt->InFrame()) RunPendingLoad();
    return true;
}

void SceneManager::RunPendingLoad() {
    auto& s = S();
    if (!s.hasPending) return;
    // Cleared before the builder runs, so a load the builder asks for during a frame stays
    // pending.
    s.hasPending = false;
    if (Runtime* rt = Runtime::Current()) rt->DestroyObjectsOfOtherScenes();
    s.active = s.pending;
    // Reloading the same scene also gets a new handle.
    ++s.handle;
    Time::levelLoadTime = Time::timeValue;
    auto builder = s.scenes[s.active];  // a copy: the builder may register scenes
    builder();
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }
int SceneManager::ActiveSceneHandle() { return S().handle; }
bool SceneManager::IsLoadPending() { return S().hasPending; }

void SceneManager::ResetStatics() {
    auto& s = S();
    s.active.clear();
    s.pending.clear();
    s.hasPending = false;
    s.handle = 0;
    // Registered scenes stay: they are builders set up once by the program.
}

}  // namespace engine
