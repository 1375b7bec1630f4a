#include "publisher/ManagerAnalytics.h"

#include "engine/Log.h"
#include "engine/Statics.h"

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerAnalytics);

void ManagerAnalytics::Init() {
    // The analytics and remote configuration service joins here.
    isInit = true;
    engine::Log::Info("[Analytics]: no analytics service in this build; events are not sent.");
}

void ManagerAnalytics::ResetStatics() {
    isInit = false;
}

}  // namespace curbside
