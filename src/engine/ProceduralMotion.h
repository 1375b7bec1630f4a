#pragma once
// Ready-made motions for the animator: the passengers' idle, walk and seat poses, and a still
// one. Each poses the target from its rest pose (which the animator has just restored) and
// loops seamlessly over a state's normalised time.

#include "engine/Animator.h"

namespace engine::ProceduralMotion {

// A side-to-side roll about the local forward axis with a small bob, twice per sway.
Animator::Motion IdleSway(float amplitudeDegrees = 4.0f, float bobHeight = 0.02f);
// Two hops per cycle, leaning forward, with a slight waddle.
Animator::Motion WalkBob(float bobHeight = 0.08f, float leanDegrees = 6.0f);
// Sunk into a seat.
Animator::Motion Sitting(float sinkDepth = 0.25f);
// The rest pose.
Animator::Motion Still();

}  // namespace engine::ProceduralMotion
