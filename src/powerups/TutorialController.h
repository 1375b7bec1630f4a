#pragma once
// The tutorial's scene component on the scripts holder: the game controller initialises it
// after the currencies and before the power-ups, and it brings the pointer's overlay up. The
// steps themselves are followed by the level controller's LevelTutorial.

#include "engine/Behaviour.h"

namespace curbside {

class TutorialCanvasController;

class TutorialController : public engine::Behaviour {
public:
    // Authored: the overlay that draws the pointer (null: the tutorial shows nothing).
    TutorialCanvasController* tutorialCanvasController = nullptr;

    void Initialise();

    static TutorialController* Instance() { return tutorialController; }
    static bool IsTutorialSkipped() { return isTutorialSkipped; }

    void OnDestroy() override;
    static void ResetStatics();

private:
    static inline TutorialController* tutorialController = nullptr;
    static inline bool isTutorialSkipped = false;
};

}  // namespace curbside
