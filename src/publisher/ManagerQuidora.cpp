#include "publisher/ManagerQuidora.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "publisher/ManagerSave.h"

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerQuidora);

void ManagerQuidora::CallApi() {
    ++apiCalls;
    // Joins here: the ping to the reward-app service.
    engine::Log::Debug("[Quidora]: report requested ({0} so far)", apiCalls);
}

bool ManagerQuidora::IsQuidora() {
    return ManagerSave::QuidoraID() != NO_ID;
}

void ManagerQuidora::ResetStatics() {
    apiCalls = 0;
}

}  // namespace curbside
