#pragma once
// A common alpha and input switch for an object and everything under it. Alphas multiply down
// the chain (unless ignoreParentGroups); interactable false makes every Selectable under it
// refuse presses; blocksRaycasts false makes every graphic under it transparent to the hit test,
// so a press there falls through to what lies below (in the end, the board).

#include "engine/Behaviour.h"

namespace engine::ui {

class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine::ui
