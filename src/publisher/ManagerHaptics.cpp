/*
 * Keeps one flag that Init raises and ResetStatics lowers, so callers can ask whether the haptics
 * start-up step has run.
 */
#include "publisher/ManagerHaptics.h"

#include "engine/Log.h"
#include "engine/Statics.h"

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerHaptics);

void ManagerHaptics::Init() {
    // The haptics service joins here.
    isInit = true;
    engine::Log::Info("[Haptics]: no haptics service in this build; the game vibrates through its own settings.");
}

void ManagerHaptics::ResetStatics() {
    isInit = false;
}

}  // namespace curbside
