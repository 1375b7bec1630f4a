/*
 * Pairs a start time with a delayed call: the call reports the end, while the getters work out
 * progress from the clock whenever asked. Destroying or disabling the timer kills the pending
 * call.
 */
#include "powerups/PUTimer.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "engine/Time.h"

#include <fmt/format.h>

#include <algorithm>

namespace curbside {

PUTimer::PUTimer(float duration, SimpleCallback onCompleted)
    : duration(duration), startTime(static_cast<float>(engine::Time::time())) {
    delayTweenCase = Tween::DelayedCall(duration, std::move(onCompleted));
}

PUTimer::~PUTimer() {
    KillActive(delayTweenCase);
}

float PUTimer::State() const {
    // A zero duration counts as finished and avoids the division.
    if (duration <= 0.0f) return 1.0f;
    return (static_cast<float>(engine::Time::time()) - startTime) / duration;
}

float PUTimer::RemainingSeconds() const {
    return std::max(0.0f, duration - (static_cast<float>(engine::Time::time()) - startTime));
}

std::string PUTimer::Seconds() const {
    // Rounds to the nearest whole second, so 2.7 left reads "3".
    return fmt::format("{0:.0f}", RemainingSeconds());
}

void PUTimer::Disable() {
    isActive = false;
    KillActive(delayTweenCase);
}

}  // namespace curbside
