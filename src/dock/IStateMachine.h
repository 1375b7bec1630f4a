#pragma once
// What the owner of a state machine needs without knowing its state enumeration.

namespace curbside {

class IStateMachine {
public:
    virtual ~IStateMachine();

    virtual void StartMachine() = 0;
    virtual void StopMachine() = 0;
    // The current state as the number of its enumeration value.
    virtual int GetCurentState() const = 0;
};

}  // namespace curbside
