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

void ManagerQuidora::SetupAdvId() {
    // Joins here: the advertising id and the first ping to the reward-app service.
    engine::Log::Info("[Quidora]: advertising id set up; no reward-app service is connected.");
}

void ManagerQuidora::Init() {
    // Joins here: the 12-hour window, the ad set and the minute counter.
    idReceived = false;
}

void ManagerQuidora::ReceiveId(const std::string& id) {
    ManagerSave::SetQuidoraID(id);
    idReceived = true;
}

void ManagerQuidora::ResetStatics() {
    apiCalls = 0;
    serviceConfigured = false;
    idReceived = false;
}

}  // namespace curbside
