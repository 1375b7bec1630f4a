#pragma once
// One way out of a state. Independent transitions are tried every frame after the state's
// update; OnFinish transitions are tried only when the state reports that it has finished.

#include <functional>
#include <utility>

namespace curbside {

enum class StateTransitionType : int { Independent = 0, OnFinish = 1 };

template <typename T>
class StateTransition {
public:
    // Returns true to fire, having written the state to go to into its argument. The argument
    // comes in holding the current state, so a predicate that writes nothing re-enters it.
    using Evaluator = std::function<bool(T& nextState)>;

    StateTransition() = default;
    StateTransition(Evaluator evaluate, StateTransitionType type = StateTransitionType::Independent)
        : transitionType(type), evaluator(std::move(evaluate)) {}

    StateTransitionType transitionType = StateTransitionType::Independent;

    // A transition without a predicate never fires.
    bool Evaluate(T& nextState) const { return evaluator && evaluator(nextState); }

private:
    Evaluator evaluator;
};

}  // namespace curbside
