#pragma once
// A component with the engine's lifecycle. Calls happen on the main thread, in this order:
//   Awake      once, when added to an object active in the hierarchy (else at its first activation)
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first update pass
//   FixedUpdate / Update / LateUpdate   every pass while enabled and active
//   OnDisable  each time it stops being enabled and active (also before destruction)
//   OnDestroy  once, when destroyed, if it was awoken
// Update passes visit behaviours in creation order; a behaviour created during a pass first
// takes part in the next one.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Runs the routine at once up to its first wait; it then resumes in the routine pass of the
    // frame its wait ends. Routines stop when this behaviour is disabled, deactivated or
    // destroyed. Starting a routine on an inactive behaviour does nothing and returns an empty
    // handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Behaviour() { behaviour = this; }

private:
    friend class GameObject;
    friend class Runtime;
    void NotifyActivity(bool nowActive);

    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    bool enableNotified = false;  // OnEnable called without a matching OnDisable yet
    bool destroyed = false;
    std::uint32_t updateIndex = 0;  // position in the runtime's update list
    std::vector<RoutineHandle> routines;
};

}  // namespace engine
