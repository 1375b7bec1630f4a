/*
 * Starts one endless save routine on an object that outlives scene loads. The weak static handle
 * to that object makes repeated Ensure calls harmless: while it is alive they return true without
 * starting a second routine.
 */
#include "core/save/AutoSaveRunner.h"

#include "core/save/SaveController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Statics.h"

namespace curbside {

ENGINE_REGISTER_STATICS(AutoSaveRunner);

void AutoSaveRunner::ResetStatics() {
    carrier.Reset();
}

bool AutoSaveRunner::Ensure() {
    if (carrier.IsAlive()) return true;
    if (!engine::Runtime::Current()) {
        engine::Log::Warning("[Save Controller]: Auto-save needs a running engine; it is not started");
        return false;
    }
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    carrier = object;
    auto* runner = object->AddComponent<AutoSaveRunner>();
    runner->StartRoutine(runner->Loop());
    return true;
}

engine::Routine AutoSaveRunner::Loop() {
    for (;;) {
        // The wait comes first, so nothing is saved at the moment the routine starts.
        co_await engine::WaitForSeconds{static_cast<float>(SaveController::SAVE_DELAY)};
        SaveController::Save(false);
    }
}

}  // namespace curbside
