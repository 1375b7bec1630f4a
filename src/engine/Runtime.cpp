/*
 * Owns the lists of objects and behaviours and drives them frame by frame. Step advances time,
 * then runs input, starts, fixed steps, updates, routines, late updates, queued destruction and a
 * pending scene load, in that order. Objects and behaviours store their own list index, which
 * makes removal quick. Requests to destroy are queued until the callbacks of the frame are done.
 * Construction and destruction both reset the engine's statics, so only one Runtime may exist at a
 * time.
 */
#include "engine/Runtime.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
// The engine's own statics are reset by name: a registration alone would be dropped by the
// linker along with an object file nothing else references.
void ResetEngineStatics() {
    Time::ResetStatics();
    Input::ResetStatics();
    Screen::ResetStatics();
    Random::ResetStatics();
    Prefs::ResetStatics();
    Clock::ResetStatics();
    ContentFolder::ResetStatics();
    SceneManager::ResetStatics();
    RoutineScheduler::ResetStatics();
    Statics::ResetAll();
}
}  // namespace

Runtime::Runtime(RuntimeOptions opts) : options(std::move(opts)) {
    assert(!current && "one Runtime at a time");
    // Comes before the seed, the clock source and the preferences, which it would otherwise wipe.
    ResetEngineStatics();
    current = this;
    Random::InitState(options.seed);
    if (options.clock) Clock::SetSource(options.clock);
    if (!options.dataFolder.empty()) Prefs::Load(options.dataFolder);
}

Runtime::~Runtime() {
    // Saved before the reset below, which clears both the values and the folder.
    if (!options.dataFolder.empty()) Prefs::Save();
    DestroyAllObjects();
    ResetEngineStatics();
    current = nullptr;
}

void Runtime::Register(GameObject* object) {
    object->registryIndex = static_cast<std::uint32_t>(objects.size());
    objects.push_back(object);
}

void Runtime::Unregister(GameObject* object) {
    std::uint32_t i = object->registryIndex;
    // An object no longer at its recorded index is left alone, so a repeated call does nothing.
    if (i >= objects.size() || objects[i] != object) return;
    // The last object fills the gap: removing A from [A, B, C] gives [C, B], and C's index becomes
    // 0. List order is therefore not creation order.
    objects[i] = objects.back();
    objects[i]->registryIndex = i;
    objects.pop_back();
}

void Runtime::Register(Behaviour* behaviour) {
    behaviour->updateIndex = static_cast<std::uint32_t>(behaviours.size());
    behaviours.push_back(behaviour);
    pendingStart.emplace_back(behaviour);
}

void Runtime::Unregister(Behaviour* behaviour) {
    std::uint32_t i = behaviour->updateIndex;
    if (i < behaviours.size() && behaviours[i] == behaviour) {
        // Only blanked, since a pass may be walking the list and the other indices must hold;
        // Compact closes the gaps at the end of the frame.
        behaviours[i] = nullptr;
        ++removedBehaviours;
    }
}

void Runtime::QueueDestroy(GameObject* object) {
    if (object->destroyRequested) return;
    object->destroyRequested = true;
    destroyObjects.emplace_back(object);
}

void Runtime::QueueDestroy(Component* component) { destroyComponents.emplace_back(component); }

std::size_t Runtime::ObjectCount() const { return objects.size(); }
std::size_t Runtime::BehaviourCount() const { return behaviours.size() - removedBehaviours; }

void Runtime::RunStarts() {
    // Start may create behaviours that must start too before the pass; loop until none is left.
    while (!pendingStart.empty()) {
        // The batch is taken out first, because Start may register behaviours and so append to
        // pendingStart.
        auto batch = std::move(pendingStart);
        pendingStart.clear();
        bool startedAny = false;
        std::vector<Weak<Behaviour>> waiting;
        for (auto& w : batch) {
            Behaviour* b = w.Get();
            if (!b || b->started || b->destroyed) continue;
            // Not enabled yet: it stays pending and is looked at again in later calls.
            if (!b->enableNotified) {
                waiting.push_back(w);
                continue;
            }
            b->started = true;
            startedAny = true;
            b->Start();
        }
        // Those still waiting go ahead of the ones created during this batch, which keeps
        // registration order.
        waiting.insert(waiting.end(), pendingStart.begin(), pendingStart.end());
        pendingStart = std::move(waiting);
        // Without this, a behaviour that stays disabled would keep the loop turning forever.
        if (!startedAny) break;
    }
}

template <typename Call>
void Runtime::ForEachUpdatable(Call call) {
    // Behaviours added during the pass join the next one.
    const std::size_t count = behaviours.size();
    // Walks by index because a callback may add behaviours and make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->started && b->enableNotified) call(b);
    }
}

void Runtime::RunFixedSteps(float scaledDelta) {
    fixedAccumulator += scaledDelta;
    const double step = Time::fixedDelta;
    int steps = 0;
    // The small tolerance absorbs rounding. With a step of 0.02, an accumulator of 0.01999999
    // still earns its step instead of slipping to the next frame.
    while (fixedAccumulator + 1e-7 >= step && steps < options.maxFixedStepsPerFrame) {
        fixedAccumulator -= step;
        Time::fixedTimeValue += step;
        Time::inFixedStep = true;
        // Behaviours created in the previous step get their Start before this step's FixedUpdate.
        RunStarts();
        ForEachUpdatable([](Behaviour* b) { b->FixedUpdate(); });
        RoutineScheduler::RunFixedPass();
        Time::inFixedStep = false;
        ++steps;
    }
    // Past the cap the game falls behind rather than spiralling: the backlog is dropped.
    if (fixedAccumulator + 1e-7 >= step) fixedAccumulator = std::fmod(fixedAccumulator, step);
    // The tolerance above can leave a tiny negative rest, such as -0.00000001.
    if (fixedAccumulator < 0) fixedAccumulator = 0;
}

void Runtime::Step(double realSeconds) {
    if (!(realSeconds >= 0)) realSeconds = 0;  // also catches NaN
    inFrame = true;
    ++Time::frames;
    Time::unscaledDelta = static_cast<float>(realSeconds);
    // Only game time is capped and scaled. If maxDelta were 0.1 and scale 0.5, a frame of 2 real
    // seconds would add 0.05 here but the full 2 to the unscaled clocks.
    Time::delta = static_cast<float>(std::min<double>(realSeconds, Time::maxDelta) * Time::scale);
    Time::realtime += realSeconds;
    Time::unscaledTimeValue += realSeconds;
    Time::timeValue += Time::delta;

    Input::BeginFrame();
    ui::EventSystem::ProcessInput();
    RunStarts();
    RunFixedSteps(Time::delta);
    // Behaviours created during the fixed steps start here, in time for this frame's Update.
    RunStarts();
    ForEachUpdatable([](Behaviour* b) { b->Update(); });
    RoutineScheduler::RunFramePass();
    ForEachUpdatable([](Behaviour* b) { b->LateUpdate(); });
    ProcessDestroyQueue();
    SceneManager::RunPendingLoad();
    // Runs after destruction and scene loading, so the gaps they leave are closed before the next
    // frame.
    Compact();
    inFrame = false;
    if (renderHook) renderHook();
}

void Runtime::StepFrames(int frames, double realSeconds) {
    for (int i = 0; i < frames; ++i) Step(realSeconds);
}

bool Runtime::StepUntil(const std::function<bool()>& predicate, int maxFrames, double realSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(realSeconds);
    }
    // Checks once more, since the last Step may have fulfilled the predicate; with maxFrames 0
    // this is the only check.
    return predicate();
}

void Runtime::ProcessDestroyQueue() {
    // Destroying may queue further requests, so both queues are moved out and the loop repeats
    // until they stay empty. The weak references skip whatever died in the meantime.
    while (!destroyObjects.empty() || !destroyComponents.empty()) {
        auto components = std::move(destroyComponents);
        destroyComponents.clear();
        for (auto& w : components)
            if (Component* c = w.Get()) c->gameObject()->RemoveComponentNow(c);
        auto objs = std::move(destroyObjects);
        destroyObjects.clear();
        for (auto& w : objs)
            if (GameObject* o = w.Get()) o->DestroyNow();
    }
}

void Runtime::Compact() {
    if (removedBehaviours == 0) return;
    std::erase(behaviours, nullptr);
    for (std::size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->updateIndex = static_cast<std::uint32_t>(i);
    removedBehaviours = 0;
}

void Runtime::DestroyObjectsOfOtherScenes() {
    // Roots are collected first because destroying changes the objects list, and one root's
    // callbacks may destroy another. Objects with scene handle -1 are kept.
    std::vector<Weak<GameObject>> roots;
    for (GameObject* o : objects)
        if (!o->transform()->parent() && o->sceneHandle != -1) roots.emplace_back(o);
    for (auto& w : roots)
        if (GameObject* o = w.Get()) o->DestroyNow();
    ProcessDestroyQueue();
}

void Runtime::DestroyAllObjects() {
    // OnDestroy may create new objects, so this repeats, but at most 8 times in case they keep
    // coming.
    for (int guard = 0; guard < 8 && !objects.empty(); ++guard) {
        std::vector<Weak<GameObject>> roots;
        for (GameObject* o : objects)
            if (!o->transform()->parent()) roots.emplace_back(o);
        for (auto& w : roots)
            if (GameObject* o = w.Get()) o->DestroyNow();
        ProcessDestroyQueue();
    }
    // Objects made by OnDestroy callbacks during shutdown are freed without callbacks.
    while (!objects.empty()) {
        GameObject* o = objects.back();
        objects.pop_back();
        // An index beyond the list makes Unregister ignore this object, which has already been
        // popped.
        o->registryIndex = UINT32_MAX;
        // Each object is deleted singly, so links in both directions are cut first; otherwise
        // relatives would point to freed memory. Its children are still in the list and get their
        // own turn.
        if (Transform* p = o->transform()->parent()) p->RemoveChild(o->transform());
        for (Transform* c : o->transform()->Children()) c->parentTransform = nullptr;
        o->transformComponent->children.clear();
        delete o;
    }
    behaviours.clear();
    pendingStart.clear();
    removedBehaviours = 0;
}

void Runtime::SetFocus(bool hasFocus) {
    ForEachUpdatable([hasFocus](Behaviour* b) { b->OnApplicationFocus(hasFocus); });
}

void Runtime::SetPause(bool paused) {
    ForEachUpdatable([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Runtime::Quit() {
    if (quitDone) return;
    quitDone = true;
    ForEachUpdatable([](Behaviour* b) { b->OnApplicationQuit(); });
    // Saved after the callbacks, so preferences set in OnApplicationQuit reach the file.
    if (!options.dataFolder.empty()) Prefs::Save();
}

}  // namespace engine
