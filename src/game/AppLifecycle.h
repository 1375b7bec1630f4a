#pragma once
// Application-level events the game reacts to: the save is written when the application loses
// focus (a change must be pending), within a second of any marked change while playing, and
// once more when the game quits.

#include "engine/Behaviour.h"

namespace game {

class AppLifecycle final : public engine::Behaviour {
public:
    // Creates the object that carries it; it survives scene loads.
    static AppLifecycle* Create();

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Writes the save (forced when asked) and waits until the worker has finished writing.
    // False when progress is left unsaved: the write failed, or the save could not be read.
    static bool SaveBeforeExit(bool forceSave);
};

}  // namespace game
