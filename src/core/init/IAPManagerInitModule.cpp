#include "core/init/IAPManagerInitModule.h"

#include "engine/Log.h"
#include "engine/Statics.h"

namespace curbside {

ENGINE_REGISTER_STATICS(IAPManagerInitModule);

void IAPManagerInitModule::CreateComponent(Initialiser& initialiser) {
    // The offer store's manager joins here: it installs its Init as the hook.
    if (!initialiseHook) {
        engine::Log::Info("[IAP Manager]: the store is not present in this build; nothing to buy.");
        return;
    }
    initialiseHook(initialiser);
}

void IAPManagerInitModule::ResetStatics() {
    initialiseHook = nullptr;
}

}  // namespace curbside
