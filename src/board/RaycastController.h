#pragma once
// Turns a press on the screen into a call on the board object under it: a ray from the main
// camera through the pointer, the nearest collider, its clickable behaviour.

#include "engine/Behaviour.h"

namespace curbside {

class RaycastController : public engine::Behaviour {
public:
    void Initialise();
    static void Enable() { isActive = true; }
    static void Disable() { isActive = false; }
    static bool IsActive() { return isActive; }
    // True while a page over the board takes the presses.
    static bool IsRaycastBlockedByUI();

    void Update() override;
    static void ResetStatics();

private:
    static inline bool isActive = false;
};

}  // namespace curbside
