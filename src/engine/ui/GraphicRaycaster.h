#pragma once
// Lets the presses reach the graphics of its canvas: a canvas whose object has no enabled
// raycaster (or whose raycaster is switched off, as a page does while it animates away) is drawn
// but takes no press; its graphics are skipped by the hit test and presses fall through.

#include "engine/Behaviour.h"

namespace engine::ui {

class GraphicRaycaster final : public Behaviour {};

}  // namespace engine::ui
