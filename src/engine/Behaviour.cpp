/*
 * Turns changes of the enabled flag and of the object's activity into paired OnEnable and
 * OnDisable calls. SetEnabled and NotifyActivity share enableNotified, so whichever sees a change
 * first sends the call and the other stays quiet. Leaving the active state stops the routines
 * before OnDisable runs.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {

Behaviour::~Behaviour() {
    StopAllRoutines();
    if (Runtime* rt = Runtime::Current()) rt->Unregister(this);
}

bool Behaviour::isActiveAndEnabled() const { return enabledFlag && gameObject() && gameObject()->activeInHierarchy(); }

void Behaviour::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    if (!gameObject() || !gameObject()->activeInHierarchy() || destroyed) return;
    if (value && !enableNotified) {
        // Set before the callback, because StartRoutine refuses to run while it is false and
        // OnEnable may start routines.
        enableNotified = true;
        OnEnable();
    } else if (!value && enableNotified) {
        enableNotified = false;
        StopAllRoutines();
        OnDisable();
    }
}

void Behaviour::NotifyActivity(bool nowActive) {
    if (destroyed) return;
    if (nowActive) {
        if (!awoken) {
            awoken = true;
            Awake();
        }
        // Awake may have disabled this behaviour or deactivated its object, so both are tested
        // after it.
        if (enabledFlag && !enableNotified && gameObject()->activeInHierarchy()) {
            enableNotified = true;
            OnEnable();
        }
    } else if (enableNotified) {
        enableNotified = false;
        StopAllRoutines();
        OnDisable();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!enableNotified || destroyed) return {};
    std::erase_if(routines, [](RoutineHandle h) { return !RoutineScheduler::IsRunning(h); });
    RoutineHandle h = RoutineScheduler::Start(this, std::move(routine));
    if (h) routines.push_back(h);
    return h;
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
    std::erase(routines, handle);
    handle = {};
}

void Behaviour::StopAllRoutines() {
    // Moved out first, so that a routine list changed during Stop is not the one being walked.
    auto running = std::move(routines);
    routines.clear();
    for (auto h : running) RoutineScheduler::Stop(h);
}

}  // namespace engine
