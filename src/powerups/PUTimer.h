#pragma once
// The clock of a power-up whose effect lasts a while: it calls back once the duration has passed
// in game time and tells the button how far it has come.

#include "core/tween/Callbacks.h"
#include "core/tween/TweenCase.h"

#include <string>

namespace curbside {

class PUTimer {
public:
    PUTimer(float duration, SimpleCallback onCompleted);
    ~PUTimer();
    PUTimer(const PUTimer&) = delete;
    PUTimer& operator=(const PUTimer&) = delete;

    // From 0 at the start to 1 at the end.
    float State() const;
    // The remaining seconds, whole ("3").
    std::string Seconds() const;
    float RemainingSeconds() const;
    float Duration() const { return duration; }
    float StartTime() const { return startTime; }
    bool IsActive() const { return isActive; }
    void Disable();

private:
    float duration;
    float startTime;
    TweenCase::Ptr delayTweenCase;
    bool isActive = true;
};

}  // namespace curbside
