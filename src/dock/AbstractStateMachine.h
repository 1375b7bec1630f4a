#pragma once
// A component that runs one state at a time out of a table of states keyed by the enumeration
// T, and moves between them by their transitions:
//   - every frame while playing: the current state's OnUpdate, then its Independent
//     transitions in list order, the first that fires switches;
//   - when the current state finishes: its OnFinish transitions in list order, the first that
//     fires switches; if none does, the machine stays and waits for the next finish;
//   - a switch ends the current state (OnEnd) before it enters the next (OnStart); a switch to
//     the current state ends and enters it again.
// Derived machines fill the table with AddState when they are created and are started and
// stopped by their owner; nothing starts by itself.

#include "dock/IStateBehavior.h"
#include "dock/IStateMachine.h"
#include "dock/StateCase.h"
#include "dock/StateTransition.h"
#include "engine/Behaviour.h"
#include "engine/Log.h"

#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace curbside {

template <typename T>
class AbstractStateMachine : public engine::Behaviour, public IStateMachine {
    static_assert(std::is_enum_v<T>, "states are keyed by an enumeration");

public:
    using StateCase = curbside::StateCase<T>;
    // Bounds a chain of states that finish as they start, which would otherwise recurse without end.
    static constexpr int MAX_NESTED_SWITCHES = 16;

    T startState{};  // authored

    // Enters the start state; a running machine ends its current state first.
    void StartMachine() override {
        if (isPlaying) StopMachine();
        if (!Find(startState)) {
            engine::Log::Error("[State Machine]: Start state {0} isn't registered.", Number(startState));
            return;
        }
        isPlaying = true;
        currentState = startState;
        StartState();
    }
    // Ends the current state; a stopped machine stays stopped and ends nothing twice.
    void StopMachine() override {
        if (!isPlaying) return;
        isPlaying = false;
        EndState();
    }
    int GetCurentState() const override { return Number(currentState); }

    T CurrentState() const { return currentState; }
    bool IsPlaying() const { return isPlaying; }
    const std::map<T, StateCase>& States() const { return states; }

    // A derived machine that needs its own Update calls this one from it.
    void Update() override {
        if (!isPlaying) return;
        StateCase* record = Find(currentState);
        if (!record) return;
        const std::uint64_t visit = changes;
        record->state->OnUpdate();
        // A state that switched or stopped the machine from its update has settled this frame;
        // its transitions no longer belong to the state that is current.
        if (isPlaying && changes == visit) TakeTransition(*record, StateTransitionType::Independent);
    }

protected:
    // Registers a state with its transitions; false (and logged) for a null state or a key
    // already taken. Meant for the machine's creation, before it is started.
    bool AddState(T key, std::unique_ptr<IStateBehavior> state, std::vector<StateTransition<T>> transitions = {}) {
        if (!state || states.contains(key)) {
            engine::Log::Error("[State Machine]: State {0} can't be registered.", Number(key));
            return false;
        }
        states.emplace(key, StateCase{std::move(state), std::move(transitions)});
        return true;
    }

private:
    static int Number(T state) { return static_cast<int>(state); }

    StateCase* Find(T key) {
        auto it = states.find(key);
        return it == states.end() ? nullptr : &it->second;
    }

    void StartState() {
        StateCase* record = Find(currentState);
        ++changes;
        subscription = record->state->SubscribeOnFinish([this] { OnStateFinished(); });
        record->state->OnStart();
    }
    void EndState() {
        StateCase* record = Find(currentState);
        ++changes;
        record->state->UnsubscribeFromFinish(subscription);
        subscription = 0;
        record->state->OnEnd();
    }

    // Only the current state of a playing machine holds the subscription that calls this.
    void OnStateFinished() {
        if (StateCase* record = Find(currentState)) TakeTransition(*record, StateTransitionType::OnFinish);
    }

    void TakeTransition(const StateCase& record, StateTransitionType kind) {
        for (const StateTransition<T>& transition : record.transitions) {
            if (transition.transitionType != kind) continue;
            T next = currentState;
            if (transition.Evaluate(next)) {
                SwitchTo(next);
                return;
            }
        }
    }

    void SwitchTo(T next) {
        if (!Find(next)) {
            engine::Log::Error("[State Machine]: State {0} isn't registered.", Number(next));
            return;
        }
        if (nestedSwitches >= MAX_NESTED_SWITCHES) {
            engine::Log::Error("[State Machine]: Too many switches at once, staying in state {0}.",
                               Number(currentState));
            return;
        }
        ++nestedSwitches;
        EndState();
        currentState = next;
        StartState();
        --nestedSwitches;
    }

    std::map<T, StateCase> states;
    T currentState{};
    bool isPlaying = false;
    int subscription = 0;
    std::uint64_t changes = 0;  // counts every entry and exit, to see a state act on the machine
    int nestedSwitches = 0;
};

}  // namespace curbside
