/*
 * Creates the loading screen while the modules start, so that its listeners are registered before
 * Initialiser::Start begins the load, and switches on manual control if set.
 */
#include "core/init/GameLoadingInitModule.h"

#include "core/init/GameLoading.h"
#include "core/init/Initialiser.h"
#include "core/init/LoadingGraphics.h"
#include "engine/GameObject.h"

namespace curbside {

void GameLoadingInitModule::CreateComponent(Initialiser& initialiser) {
    if (loadingCanvasObject) LoadingGraphics::Create(initialiser.gameObject()->transform())->Initialise();
    if (manualControlMode) GameLoading::EnableManualControlMode();
}

}  // namespace curbside
