#pragma once
// The boot scene's cookie notice: the player accepts, then continues; a US player who has not
// seen it yet goes on at once. The continue step marks the notice seen ("cookie") and hides it.

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace curbside {

class UI_Cookie : public engine::Behaviour {
public:
    engine::GameObject* buttonContinue = nullptr;

    void Init();
    void OnClickAccept();
    void OnClickContinue();
    void OnClickPP();

private:
    engine::Routine ContinueStep();
};

}  // namespace curbside
