#pragma once
// Kill and complete on handles that may be empty (DelayedCall(0) and a finished tween's owner
// both leave callers with such handles).

#include "core/tween/TweenCase.h"

#include <span>

namespace curbside {

// Kills a registered, running tween; false for an empty handle or one already killed.
bool KillActive(const TweenCase::Ptr& tween);
void KillActive(std::span<const TweenCase::Ptr> tweens);
// Completes a tween that has not completed yet; false for an empty handle or a completed one.
bool CompleteActive(const TweenCase::Ptr& tween);
void CompleteActive(std::span<const TweenCase::Ptr> tweens);

}  // namespace curbside
