#pragma once
// Stacks the children from the top, spacing apart. Each child's height is its LayoutElement's
// preferred height, else its Text's preferred height, else its own; with childForceExpandHeight
// the spare height is shared out. childControlWidth stretches each child across the padded width.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup final : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    void Layout() override;
    glm::vec2 PreferredSize() override;
};

}  // namespace engine::ui
