/*
 * Passes the frame update, the loss of focus and the exit on to the save controller, from one
 * object kept across scene loads.
 */
#include "game/AppLifecycle.h"

#include "core/save/SaveController.h"
#include "engine/GameObject.h"

namespace game {

AppLifecycle* AppLifecycle::Create() {
    engine::GameObject* holder = engine::GameObject::Create("App Lifecycle");
    engine::DontDestroyOnLoad(holder);
    return holder->AddComponent<AppLifecycle>();
}

void AppLifecycle::Update() {
    curbside::SaveController::Update();
}

void AppLifecycle::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) curbside::SaveController::Save(false);
}

bool AppLifecycle::SaveBeforeExit(bool forceSave) {
    using curbside::SaveController;
    SaveController::Save(forceSave);
    // The result is read only after the writes have finished; earlier, it could miss a write that
    // fails.
    SaveController::WaitForPendingWrites();
    return !SaveController::IsSaveUnreadable() && !SaveController::IsSaveRequired();
}

}  // namespace game
