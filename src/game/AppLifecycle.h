#pragma once
// Application-level events the game reacts to: the save is written when the application loses
// focus (a change must be pending) and once more when the game quits.

#include "engine/Behaviour.h"

namespace game {

class AppLifecycle final : public engine::Behaviour {
public:
    // Creates the object that carries it; it survives scene loads.
    static AppLifecycle* Create();

    void OnApplicationFocus(bool hasFocus) override;

    // Writes the save (forced when asked) and waits until the worker has finished writing.
    static void SaveBeforeExit(bool forceSave);
};

}  // namespace game
