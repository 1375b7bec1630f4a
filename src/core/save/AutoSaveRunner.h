#pragma once
// Carries the auto-save routine: Save(false) every SAVE_DELAY seconds of game time for as long
// as the object lives. It survives scene loads.

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
}

namespace curbside {

class AutoSaveRunner : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "[Save Controller] Auto Save";

    // Creates the carrier object unless one is alive; false without a running engine.
    static bool Ensure();
    static void ResetStatics();

private:
    engine::Routine Loop();

    static inline engine::Weak<engine::GameObject> carrier;
};

}  // namespace curbside
