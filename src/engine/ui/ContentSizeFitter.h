#pragma once
// Sizes its object's rectangle to what its layout group (or its Text) prefers: a scroll view's
// content grows with its list.

#include "engine/Behaviour.h"

namespace engine::ui {

class ContentSizeFitter final : public Behaviour {
public:
    bool fitVertical = true;
    bool fitHorizontal = false;
};

}  // namespace engine::ui
