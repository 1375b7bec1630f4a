/*
 * Runs a small state machine that poses one transform. A state pairs a length with an optional
 * motion function; transitions are tried in the order they were added, against triggers and bools.
 * Update enters the default state when idle, advances the time, takes at most one transition, then
 * restores the rest pose and lets the current motion change it. States must be added before a
 * transition or the default state can name them.
 */
#include "engine/Animator.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Bytes are read as unsigned, so those above 127 hash alike whether or not char is signed.
    // States are told apart by this hash alone, so two names with the same hash would count as one
    // state.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetTarget(Transform* newTarget) {
    // The old target gets its pose back while it can still be reached; the new one's pose is
    // captured below.
    RestoreRestPose();
    target = newTarget;
    targetChosen = newTarget != nullptr;
    restCaptured = false;
    DrivenTarget();
}

Transform* Animator::Target() const {
    // Once a target is chosen, the animator's own transform is not used in its place, even if Get
    // gives null.
    return targetChosen ? target.Get() : transform();
}

void Animator::CaptureRestPose() {
    // Takes the pose as it stands now, so a call in the middle of a motion makes the moved pose
    // the new rest pose.
    restCaptured = false;
    DrivenTarget();
}

Transform* Animator::DrivenTarget() {
    Transform* t = Target();
    if (t && !restCaptured) {
        rest = {t->localPosition(), t->localRotation(), t->localScale()};
        restCaptured = true;
    }
    return t;
}

void Animator::RestoreRestPose() {
    Transform* t = Target();
    // Until a pose has been captured, rest holds nothing that belongs to the target.
    if (!t || !restCaptured) return;
    t->SetLocalPosition(rest.position);
    t->SetLocalRotation(rest.rotation);
    t->SetLocalScale(rest.scale);
}

void Animator::AddState(std::string name, float length, bool loop, Motion motion) {
    // Written as a negation so that NaN is refused too. The length must be positive because times
    // are divided by it.
    if (name.empty() || !(length > 0.0f) || !std::isfinite(length)) {
        Log::Error("[Animator]: State \"{0}\" needs a name and a positive length (got {1}).", name, length);
        return;
    }
    // Taken before name is moved into the state.
    const int hash = StringToHash(name);
    State state{std::move(name), hash, length, loop, std::move(motion)};
    if (int i = FindStateIndex(hash); i >= 0) {
        // Replaced in place: current and defaultState are indices into this list, so the order
        // must not change. A running state keeps its time.
        states[static_cast<std::size_t>(i)] = std::move(state);
    } else {
        states.push_back(std::move(state));
    }
}

int Animator::FindStateIndex(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int hash) const {
    return FindStateIndex(hash) >= 0;
}

void Animator::SetDefaultState(std::string_view name) {
    int i = FindStateIndex(StringToHash(name));
    if (i < 0) {
        Log::Error("[Animator]: State {0} is not found.", name);
        return;
    }
    defaultState = i;
    // Starts at once when enabled and idle, but does not interrupt a running state.
    if (isActiveAndEnabled()) EnterDefaultIfIdle();
}

void Animator::AddTransition(std::string_view from, std::string_view to, std::vector<Condition> conditions,
                             bool waitForExit) {
    const bool fromAny = from.empty();
    const bool fromKnown = fromAny || HasState(from);
    // Checking both ends here lets TakeTransition rely on finding the target state.
    if (!fromKnown || !HasState(to)) {
        std::string_view missing = fromKnown ? to : from;
        Log::Error("[Animator]: State {0} is not found; the transition {1} -> {2} is not added.", missing, from, to);
        return;
    }
    transitions.push_back(
        {fromAny ? 0 : StringToHash(from), fromAny, StringToHash(to), std::move(conditions), waitForExit});
}

void Animator::SetTrigger(int hash) {
    // A trigger is held once however often it is set, so a single transition uses it up.
    if (!IsTriggerSet(hash)) triggers.push_back(hash);
}

void Animator::ResetTrigger(int hash) {
    std::erase(triggers, hash);
}

bool Animator::IsTriggerSet(int hash) const {
    return std::find(triggers.begin(), triggers.end(), hash) != triggers.end();
}

void Animator::SetBool(int hash, bool value) {
    for (Parameter& p : bools)
        if (p.hash == hash) {
            p.value = value;
            return;
        }
    bools.push_back({hash, value});
}

bool Animator::GetBool(int hash) const {
    for (const Parameter& p : bools)
        if (p.hash == hash) return p.value;
    // A bool that was never set reads as false, so a BoolFalse condition holds for it.
    return false;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (layer != DEFAULT_LAYER && layer != 0) {
        Log::Error("[Animator]: Layer {0} is not found.", layer);
        return;
    }
    const int i = FindStateIndex(stateHash);
    if (i < 0) {
        Log::Error("[Animator]: State {0} is not found.", stateHash);
        return;
    }
    // A time that is not finite means "play from the start unless already there", so repeated
    // calls don't restart the state.
    if (!std::isfinite(normalizedTime)) {
        if (i != current) Enter(i, 0.0f);
        return;
    }
    const State& s = states[static_cast<std::size_t>(i)];
    // In a 2 s state, 1.25 starts a looping one at 0.5 s, and any other at its end, 2 s.
    Enter(i, Wrap(s, normalizedTime) * s.length);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // Checked here as well so that the log shows the name; the hash overload could give just a
    // number.
    if (!HasState(StringToHash(stateName))) {
        Log::Error("[Animator]: State {0} is not found.", stateName);
        return;
    }
    Play(StringToHash(stateName), layer, normalizedTime);
}

int Animator::CurrentStateHash() const {
    return current < 0 ? 0 : states[static_cast<std::size_t>(current)].hash;
}

std::string_view Animator::CurrentStateName() const {
    // The view points into the state's own name, so it must not be kept across AddState.
    return current < 0 ? std::string_view{} : std::string_view(states[static_cast<std::size_t>(current)].name);
}

float Animator::NormalizedTime() const {
    return current < 0 ? 0.0f : Normalized(states[static_cast<std::size_t>(current)], time);
}

float Animator::Wrap(const State& s, float normalized) {
    // A looping value below zero wraps upward too: -0.25 becomes 0.75.
    return s.loop ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0f, 1.0f);
}

float Animator::Normalized(const State& s, float seconds) {
    return Wrap(s, seconds / s.length);
}

void Animator::Enter(int stateIndex, float seconds) {
    current = stateIndex;
    time = seconds;
}

void Animator::EnterDefaultIfIdle() {
    if (current < 0 && defaultState >= 0) Enter(defaultState, 0.0f);
}

void Animator::Start() {
    EnterDefaultIfIdle();
}
void Animator::OnEnable() {
    EnterDefaultIfIdle();
}

void Animator::OnDisable() {
    // Must come before restCaptured is cleared, or nothing would be put back.
    RestoreRestPose();
    restCaptured = false;  // the target may be placed anew while this is off
    current = -1;
    time = 0.0f;
    // A trigger left from before does not fire after enabling again; bools are kept.
    triggers.clear();
}

void Animator::Update() {
    EnterDefaultIfIdle();
    if (current < 0) return;
    const float before = time;
    const float step = Time::deltaTime() * speed;
    // A step that is not finite is skipped, since added once it would spoil the time for good.
    if (std::isfinite(step)) time += step;
    // Comes before the motion, so a newly entered state shows in the same update, starting at 0 s.
    TakeTransition(before);
    ApplyMotion();
}

bool Animator::ExitReached(const State& s, float before, float after) const {
    if (!s.loop) return after >= s.length;
    // True just in the update that crosses the end of a round. With length 2, going from 3.9 to
    // 4.1 counts, and from 4.1 to 4.3 does not. A state that does not loop stays at its exit once
    // the end is reached.
    return std::floor(after / s.length) > std::floor(before / s.length);
}

bool Animator::ConditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        switch (c.kind) {
            case Condition::Kind::Trigger:
                if (!IsTriggerSet(c.parameter)) return false;
                break;
            case Condition::Kind::BoolTrue:
                if (!GetBool(c.parameter)) return false;
                break;
            case Condition::Kind::BoolFalse:
                if (GetBool(c.parameter)) return false;
                break;
        }
    }
    // A transition without conditions holds at once; with waitForExit it simply follows the end of
    // the state.
    return true;
}

void Animator::ConsumeTriggers(const Transition& t) {
    for (const Condition& c : t.conditions)
        if (c.kind == Condition::Kind::Trigger) std::erase(triggers, c.parameter);
}

bool Animator::TakeTransition(float before) {
    const State& s = states[static_cast<std::size_t>(current)];
    for (const Transition& t : transitions) {
        // A transition from any state skips the state it leads to; otherwise a bool that stays
        // true would restart that state in each update.
        if (t.fromAny ? t.to == s.hash : t.from != s.hash) continue;
        if (t.waitForExit && !ExitReached(s, before, time)) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are used up just by the transition taken; one that fails a condition leaves
        // them set.
        ConsumeTriggers(t);
        Enter(FindStateIndex(t.to), 0.0f);
        return true;
    }
    return false;
}

void Animator::ApplyMotion() {
    Transform* t = DrivenTarget();
    if (!t || current < 0) return;
    // Motions start from the rest pose, so their offsets don't add up over updates, and what a
    // motion leaves alone stays at rest.
    RestoreRestPose();
    // A motion must not add or replace states: the one running would move under it.
    const State& s = states[static_cast<std::size_t>(current)];
    // The second argument is the running time in seconds, which goes on past the length; the third
    // is wrapped or held within 0 to 1.
    if (s.motion) s.motion(*t, time, Normalized(s, time));
}

}  // namespace engine
