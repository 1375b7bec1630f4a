#include "board/RaycastController.h"

#include "board/IClickableObject.h"
#include "economy/AddLivesPanel.h"
#include "economy/LivesManager.h"
#include "economy/UIIAPStore.h"
#include "economy/UISkinStore.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Statics.h"
#include "engine/ui/EventSystem.h"
#include "flow/GameController.h"
#include "flow/UIMainMenu.h"

namespace curbside {

ENGINE_REGISTER_STATICS(RaycastController);

void RaycastController::ResetStatics() {
    isActive = false;
}

void RaycastController::Initialise() {
    isActive = true;
    // joins here: the skin store page is looked up (the offer store's is asked at each tap).
}

bool RaycastController::IsRaycastBlockedByUI() {
    // The event system has already handed this frame's press to a button or panel under it.
    if (engine::ui::EventSystem::PressTakenThisFrame()) return true;
    if (UISkinStore::IsStoreDisplayed()) return true;
    return UIMainMenu::IsNoAdsPopUpOpened() || AddLivesPanel::IsPanelOpened() || UIIAPStore::IsPageShown();
}

void RaycastController::Update() {
    glm::vec2 pointer;
    if (!isActive || !engine::Input::GetPrimaryPointerDown(pointer) || IsRaycastBlockedByUI()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit)) return;
    auto* clickable = hit.collider->gameObject()->GetComponent<IClickableObject>();
    if (!clickable) return;
    if (GameController::IsGameActive()) {
        clickable->OnObjectClicked();
        return;
    }
    // The first tap on a fresh board starts the level, if there is a life to pay for it (a
    // scene without lives plays free).
    if (LivesManager::IsStarted() && LivesManager::Lives() < 1) {
        if (UIMainMenu* menu = UIMainMenu::Instance()) menu->ShowAddLivesPanel();
        return;
    }
    GameController::StartGame();
    clickable->OnObjectClicked();
}

}  // namespace curbside
