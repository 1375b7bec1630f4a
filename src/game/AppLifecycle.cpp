#include "game/AppLifecycle.h"

#include "core/save/SaveController.h"
#include "engine/GameObject.h"

namespace game {

AppLifecycle* AppLifecycle::Create() {
    engine::GameObject* holder = engine::GameObject::Create("App Lifecycle");
    engine::DontDestroyOnLoad(holder);
    return holder->AddComponent<AppLifecycle>();
}

void AppLifecycle::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) curbside::SaveController::Save(false);
}

void AppLifecycle::SaveBeforeExit(bool forceSave) {
    curbside::SaveController::Save(forceSave);
    curbside::SaveController::WaitForPendingWrites();
}

}  // namespace game
