#pragma once
// A balance popup element that removes its own object three seconds after it starts.

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace curbside {

class UIElement_PopUpBalance : public engine::Behaviour {
public:
    static constexpr float LIFETIME_SECONDS = 3.0f;
    void Start() override;

private:
    engine::Routine RemoveLater();
};

}  // namespace curbside
