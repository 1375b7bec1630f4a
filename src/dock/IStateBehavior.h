#pragma once
// One state of a state machine. The machine calls OnStart when it enters the state, OnUpdate
// once a frame while it stays, and OnEnd when it leaves; it listens for the state's finish
// through a subscription that it holds only while the state is current.

#include "core/tween/Callbacks.h"

namespace curbside {

class IStateBehavior {
public:
    virtual ~IStateBehavior();

    virtual void OnUpdate() = 0;
    virtual void OnEnd() = 0;
    virtual void OnStart() = 0;
    // Returns the id that UnsubscribeFromFinish takes; callbacks cannot be compared, ids can.
    virtual int SubscribeOnFinish(SimpleCallback callback) = 0;
    // An unknown id does nothing.
    virtual void UnsubscribeFromFinish(int subscription) = 0;
};

}  // namespace curbside
