/*
 * Publishes the scene's tutorial component as the static instance and initialises the overlay
 * assigned to it.
 */
#include "powerups/TutorialController.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "powerups/TutorialCanvasController.h"

namespace curbside {

ENGINE_REGISTER_STATICS(TutorialController);

void TutorialController::ResetStatics() {
    tutorialController = nullptr;
    isTutorialSkipped = false;
}

void TutorialController::Initialise() {
    // Set before the overlay check, so Instance() returns this component even when there is no
    // overlay.
    tutorialController = this;
    isTutorialSkipped = false;
    if (!tutorialCanvasController) {
        engine::Log::Error("[Tutorial]: There is no tutorial overlay; the tutorial pointer will not show.");
        return;
    }
    tutorialCanvasController->Initialise();
}

void TutorialController::OnDestroy() {
    if (tutorialController == this) tutorialController = nullptr;
}

}  // namespace curbside
