#pragma once
// One power-up's working part, a component made from its settings' behaviour template under
// the power-ups' container. Activate starts the effect (true: a unit is spent) or declines when
// there is nothing to do; the behaviour is busy while its effect runs, and dirty when its button
// has to be redrawn.

#include "engine/Behaviour.h"

#include <string>

namespace curbside {

class PUSettings;
class PUTimer;

class PUBehavior : public engine::Behaviour {
public:
    virtual void Initialise() = 0;
    virtual bool Activate() = 0;
    virtual std::string GetFloatingMessage();
    // A running timed effect, for the button's countdown; none of the shipped kinds has one.
    virtual PUTimer* GetTimer() { return nullptr; }
    // The level goes: the running effect stops and the busy state clears.
    virtual void ResetBehavior() {}

    void InitialiseSettings(PUSettings* value) { settings = value; }
    void SetDirty() { isDirty = true; }
    void OnRedrawn() { isDirty = false; }

    PUSettings* Settings() const { return settings; }
    bool IsBusy() const { return isBusy; }
    void SetBusy(bool value) {
        isBusy = value;
        isDirty = true;
    }
    bool IsDirty() const { return isDirty; }

protected:
    PUSettings* settings = nullptr;
    bool isBusy = false;
    bool isDirty = true;
};

}  // namespace curbside
