#pragma once
// A state machine of procedural motions driving one transform. Each state has a length and a
// motion (code) that poses the target from its normalised time; transitions move between
// states on triggers and booleans, checked every update in the order they were added.
//
// The target should be a transform nothing else moves (the graphics child of a passenger, with
// the animator on that child): before every motion the target is put back to its rest pose,
// captured when it is first driven, and the motion writes its pose from there. States never
// add up, and leaving a state leaves nothing of it behind.
//
// Update: time advances by Time::deltaTime() * speed, at most one transition is taken (a
// trigger it needed is consumed), then the current state's motion is applied. Disabling the
// animator puts the target back to rest, forgets the state and the pending triggers (booleans
// are kept); the default state is entered again when it is enabled.

#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/Weak.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Behaviour {
public:
    // timeInState: seconds since the state was entered (offset by Play's normalised time);
    // normalizedTime: 0..1 through the state (the fraction of the cycle for looping states).
    using Motion = std::function<void(Transform& target, float timeInState, float normalizedTime)>;

    struct Condition {
        enum class Kind { Trigger, BoolTrue, BoolFalse };
        Kind kind;
        int parameter;  // StringToHash of the parameter's name
    };

    static constexpr int DEFAULT_LAYER = -1;  // the base layer, 0, the only one there is
    static constexpr float KEEP_TIME = -std::numeric_limits<float>::infinity();

    // 32-bit FNV-1a of the name's bytes, as an int: the same on every run and machine.
    static int StringToHash(std::string_view name);

    // Null: this object's own transform. The previous target is put back to rest first.
    void SetTarget(Transform* target);
    Transform* Target() const;
    // Takes the target's current local pose as its rest pose (after something placed it anew).
    void CaptureRestPose();

    // length in seconds, > 0; a state of that name already there is replaced.
    void AddState(std::string name, float length, bool loop, Motion motion);
    bool HasState(int hash) const;
    bool HasState(std::string_view name) const { return HasState(StringToHash(name)); }
    void SetDefaultState(std::string_view name);

    // from "" means any state (never into the one it is in). Both states must exist already.
    // waitForExit: only at the end of the state (a looping state: the end of a cycle).
    // Without conditions, a transition that waits for the exit fires at the end by itself.
    void AddTransition(std::string_view from, std::string_view to, std::vector<Condition> conditions,
                       bool waitForExit = false);

    // A trigger stays set until a transition consumes it, it is reset, or the animator is disabled.
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int hash) const;
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int hash) const;  // false for a boolean never set
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    // Switches to the state at once. normalizedTime: KEEP_TIME (the default) starts a new state
    // at 0 and leaves the current one where it is; a finite value sets the time (wrapped for a
    // looping state, clamped to 0..1 otherwise). An unknown state or layer is logged and
    // changes nothing.
    void Play(int stateHash, int layer = DEFAULT_LAYER, float normalizedTime = KEEP_TIME);
    void Play(std::string_view stateName, int layer = DEFAULT_LAYER, float normalizedTime = KEEP_TIME);

    int CurrentStateHash() const;  // 0 with no current state
    std::string_view CurrentStateName() const;
    float NormalizedTime() const;  // 0 with no current state
    // Enabled on an active object, in a state that loops or has not reached its end yet.
    bool isPlaying() const {
        if (current < 0 || !isActiveAndEnabled()) return false;
        const State& s = states[static_cast<std::size_t>(current)];
        return s.loop || time < s.length;
    }

    float speed = 1.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct State {
        std::string name;
        int hash;
        float length;
        bool loop;
        Motion motion;
    };
    struct Transition {
        int from;  // state hash; ignored when fromAny
        bool fromAny;
        int to;
        std::vector<Condition> conditions;
        bool waitForExit;
    };
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    struct Parameter {
        int hash;
        bool value;
    };

    int FindStateIndex(int hash) const;
    void Enter(int stateIndex, float seconds);
    void EnterDefaultIfIdle();
    static float Wrap(const State& s, float normalized);     // into the state's 0..1
    static float Normalized(const State& s, float seconds);  // seconds in the state, wrapped
    bool ExitReached(const State& s, float before, float after) const;
    bool ConditionsHold(const Transition& t) const;
    void ConsumeTriggers(const Transition& t);
    bool TakeTransition(float before);
    void ApplyMotion();
    Transform* DrivenTarget();  // captures the rest pose on first use
    void RestoreRestPose();

    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<int> triggers;
    std::vector<Parameter> bools;
    int defaultState = -1;  // index into states
    int current = -1;       // index into states
    float time = 0.0f;      // seconds in the current state
    Weak<Transform> target;
    bool targetChosen = false;  // SetTarget named one (else: own transform)
    bool restCaptured = false;
    Pose rest;
};

}  // namespace engine
