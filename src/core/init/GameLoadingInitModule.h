#pragma once
// The loading screen and the loader's mode: with manual control the screen stays until the game
// says it may hide (GameLoading::MarkAsReadyToHide), not only until the scene is there.

#include "core/init/InitModule.h"

namespace curbside {

class GameLoadingInitModule : public InitModule {
public:
    GameLoadingInitModule() : InitModule("Game Loading Settings") {}

    bool manualControlMode = false;
    bool loadingCanvasObject = true;  // false: loading goes on without a screen

    void CreateComponent(Initialiser& initialiser) override;
};

}  // namespace curbside
