#pragma once
// The engine's main loop. One Runtime lives at a time; it owns every game object. The window
// build steps it with the real frame time; tests step it with chosen deltas, headless.
//
// A frame (Step): input -> fixed steps (0.02 s of accumulated scaled time each, at most
// maxFixedStepsPerFrame) -> Update -> routines -> LateUpdate -> deferred destruction -> pending
// scene load -> render hook.

#include "engine/Clock.h"
#include "engine/Weak.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;

struct RuntimeOptions {
    std::filesystem::path dataFolder;  // empty: preferences stay in memory
    std::uint64_t seed = 0x5eed;
    std::shared_ptr<ClockSource> clock;  // null: the system clock
    int maxFixedStepsPerFrame = 8;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current() { return current; }

    void Step(double realSeconds);
    void StepFrames(int frames, double realSeconds = 1.0 / 60.0);
    // Steps until the predicate holds (checked after each frame) or maxFrames pass; returns
    // whether it held.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames, double realSeconds = 1.0 / 60.0);

    // Application events, passed to every behaviour of active objects.
    void SetFocus(bool hasFocus);
    void SetPause(bool paused);
    // OnApplicationQuit for every behaviour, then preferences are saved. Safe to call twice.
    void Quit();
    void RequestQuit() { quitRequested = true; }  // the game asks the loop to end
    bool QuitRequested() const { return quitRequested; }

    void SetRenderHook(std::function<void()> hook) { renderHook = std::move(hook); }
    std::size_t ObjectCount() const;
    std::size_t BehaviourCount() const;
    const RuntimeOptions& Options() const { return options; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend class SceneManager;

    bool InFrame() const { return inFrame; }
    void Register(GameObject* object);
    void Unregister(GameObject* object);
    void Register(Behaviour* behaviour);
    void Unregister(Behaviour* behaviour);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);

    void RunStarts();
    template <typename Call>
    void ForEachUpdatable(Call call);
    void RunFixedSteps(float scaledDelta);
    void ProcessDestroyQueue();
    void Compact();
    void DestroyAllObjects();
    void DestroyObjectsOfOtherScenes();

    static inline Runtime* current = nullptr;
    RuntimeOptions options;
    std::vector<GameObject*> objects;
    std::vector<Behaviour*> behaviours;  // creation order; null where one was removed
    std::size_t removedBehaviours = 0;
    std::vector<Weak<Behaviour>> pendingStart;
    std::vector<Weak<GameObject>> destroyObjects;
    std::vector<Weak<Component>> destroyComponents;
    bool inFrame = false;
    double fixedAccumulator = 0;
    bool quitDone = false;
    bool quitRequested = false;
    std::function<void()> renderHook;
};

}  // namespace engine
