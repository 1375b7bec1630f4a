/*
 * Guards kill and complete calls with a null and state test, so callers can pass empty or finished
 * handles; the list forms skip such entries and carry on with the rest.
 */
#include "core/tween/TweenExtensions.h"

namespace curbside {

bool KillActive(const TweenCase::Ptr& tween) {
    if (!tween || !tween->IsActive) return false;
    tween->Kill();
    return true;
}

void KillActive(std::span<const TweenCase::Ptr> tweens) {
    for (const auto& tween : tweens)
        if (tween && tween->IsActive) tween->Kill();
}

bool CompleteActive(const TweenCase::Ptr& tween) {
    // Tests completion here, whereas the list form below tests IsActive.
    if (!tween || tween->IsCompleted()) return false;
    tween->Complete();
    return true;
}

void CompleteActive(std::span<const TweenCase::Ptr> tweens) {
    for (const auto& tween : tweens)
        if (tween && tween->IsActive) tween->Complete();
}

}  // namespace curbside
