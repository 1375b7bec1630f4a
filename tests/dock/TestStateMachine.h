#pragma once
// A four-state machine for the machine's tests. Each state writes "<State>.start", ".update"
// and ".end" to its target's log, and acts on flags the test sets:
//   "<State>.finishOnStart", "<State>.finishOnUpdate"   report the finish from there;
//   "<State>.finishAfterDelay"   report the finish FINISH_DELAY seconds after the start, by a tween;
//   "<State>.stopOnUpdate", "<State>.restartOnUpdate"   stop or restart the machine (once).
// The transitions, in list order:
//   Idle:    Independent "go" -> Walking; Independent "jump" -> Done; OnFinish -> Busy
//   Walking: Independent "back" -> Idle; Independent "lost" -> an unregistered state; OnFinish -> Done
//   Busy:    OnFinish "release" -> Done
//   Done:    Independent "again" (taken once) -> Done; OnFinish "loop" -> Done

#include "core/tween/Tween.h"
#include "dock/AbstractStateMachine.h"
#include "dock/StateBehavior.h"
#include "engine/Component.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace curbside::test {

enum class TestState { Idle = 0, Walking = 1, Busy = 2, Done = 3 };
inline constexpr TestState UNREGISTERED_STATE = static_cast<TestState>(9);
inline constexpr float FINISH_DELAY = 0.5f;

class MachineTarget : public engine::Component {
public:
    std::vector<std::string> log;
    std::set<std::string> flags;

    bool Has(const std::string& flag) const { return flags.contains(flag); }
    bool Take(const std::string& flag) { return flags.erase(flag) > 0; }
};

class ScriptedState : public StateBehavior<MachineTarget> {
public:
    ScriptedState(MachineTarget* target, IStateMachine* machine, std::string name)
        : StateBehavior(target), machine(machine), name(std::move(name)) {}

    void OnStart() override {
        Write("start");
        if (Target()->Has(name + ".finishOnStart")) InvokeOnFinished();
        if (Target()->Has(name + ".finishAfterDelay")) Tween::DelayedCall(FINISH_DELAY, [this] { InvokeOnFinished(); });
    }
    void OnUpdate() override {
        Write("update");
        if (Target()->Has(name + ".finishOnUpdate")) InvokeOnFinished();
        if (Target()->Take(name + ".stopOnUpdate")) machine->StopMachine();
        if (Target()->Take(name + ".restartOnUpdate")) machine->StartMachine();
    }
    void OnEnd() override { Write("end"); }

private:
    void Write(const char* what) { Target()->log.push_back(name + "." + what); }

    IStateMachine* machine;
    std::string name;
};

class TestStateMachine : public AbstractStateMachine<TestState> {
public:
    using Transition = StateTransition<TestState>;

    void Awake() override {
        target = GetComponent<MachineTarget>();
        startState = TestState::Idle;
        Add(TestState::Idle, "Idle",
            {When("go", TestState::Walking), When("jump", TestState::Done), Finished(TestState::Busy)});
        Add(TestState::Walking, "Walking",
            {When("back", TestState::Idle), When("lost", UNREGISTERED_STATE), Finished(TestState::Done)});
        Add(TestState::Busy, "Busy", {FinishedWhen("release", TestState::Done)});
        Add(TestState::Done, "Done", {WhenTaken("again", TestState::Done), FinishedWhen("loop", TestState::Done)});
    }

    ScriptedState* State(TestState key) const { return scripted.at(key); }
    bool Register(TestState key, std::unique_ptr<IStateBehavior> state) { return AddState(key, std::move(state)); }

private:
    void Add(TestState key, const char* name, std::vector<Transition> transitions) {
        auto state = std::make_unique<ScriptedState>(target, this, name);
        scripted[key] = state.get();
        AddState(key, std::move(state), std::move(transitions));
    }

    Transition When(std::string flag, TestState next) {
        return Transition([this, flag, next](TestState& out) { return Fire(target->Has(flag), next, out); });
    }
    Transition WhenTaken(std::string flag, TestState next) {
        return Transition([this, flag, next](TestState& out) { return Fire(target->Take(flag), next, out); });
    }
    Transition FinishedWhen(std::string flag, TestState next) {
        return Transition([this, flag, next](TestState& out) { return Fire(target->Has(flag), next, out); },
                          StateTransitionType::OnFinish);
    }
    static Transition Finished(TestState next) {
        return Transition([next](TestState& out) { return Fire(true, next, out); }, StateTransitionType::OnFinish);
    }
    static bool Fire(bool condition, TestState next, TestState& out) {
        if (condition) out = next;
        return condition;
    }

    MachineTarget* target = nullptr;
    std::map<TestState, ScriptedState*> scripted;
};

}  // namespace curbside::test
