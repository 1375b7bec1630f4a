#pragma once
// Gives each press to the top-most raycast target under it and keeps it from the board. The
// Runtime calls ProcessInput in its input phase, right after engine::Input has taken the frame's
// events, so a button's handler runs before any Update of that frame, and the board's tap
// handling (which asks PressTakenThisFrame / IsPointerOverUI) never sees a press the UI took.
//
// A press (left button, or the first finger) goes down on the hit graphic: the nearest
// IPointerDownHandler up its chain is told; moving more than DRAG_THRESHOLD reference units
// starts a drag on the nearest IDragHandler (a scroll view) and cancels the click; the release
// tells the IPointerUpHandler and, when released over the same click handler, clicks it.
// A hit graphic takes the press even when nothing up its chain handles it (a panel behind
// buttons still keeps presses from the board).

#include "engine/ui/EventHandlers.h"

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

class EventSystem {
public:
    static constexpr float DRAG_THRESHOLD = 12.0f;  // reference units

    static void ProcessInput();
    // The top-most graphic that takes presses at a screen point, or null (refreshes the UI first).
    static Graphic* RaycastTop(glm::vec2 screenPoint);
    // True when a graphic would take a press at this point.
    static bool IsPointerOverUI(glm::vec2 screenPoint);
    // True when this frame's press went to the UI (then the board must not act on it).
    static bool PressTakenThisFrame();
    // The object under the press being held, or null.
    static GameObject* CurrentPressed();
    // Off: presses go straight through to the game (the UI takes none).
    static void SetEnabled(bool on);
    static bool Enabled();
    static void ResetStatics();
};

}  // namespace engine::ui
