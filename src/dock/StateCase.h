#pragma once
// A state of a machine together with the transitions out of it, tried in list order.

#include "dock/IStateBehavior.h"
#include "dock/StateTransition.h"

#include <memory>
#include <vector>

namespace curbside {

template <typename T>
struct StateCase {
    std::unique_ptr<IStateBehavior> state;
    std::vector<StateTransition<T>> transitions;
};

}  // namespace curbside
