/*
 * Puts the shared time values back to the same defaults their declarations give.
 */
#include "engine/Time.h"


namespace engine {


void Time::ResetStatics() {
    delta = unscaledDelta = 0;
    scale = 1;
    timeValue = unscaledTimeValue = fixedTimeValue = realtime = 0;
    frames = 0;
    fixedDelta = 0.02f;
    maxDelta = 1.0f / 3.0f;
    levelLoadTime = 0;
    inFixedStep = false;
}

}  // namespace engine
