#pragma once
// What a child of a layout group asks for. A value below 0 is unset: the group then asks the
// child's Text for its preferred height, or uses its current size.

#include "engine/Behaviour.h"

namespace engine::ui {

class LayoutElement final : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    float preferredHeight() const { return preferredHeightValue; }
    void SetPreferredHeight(float value);  // marks the group above for layout

private:
    float preferredHeightValue = -1;
};

}  // namespace engine::ui
