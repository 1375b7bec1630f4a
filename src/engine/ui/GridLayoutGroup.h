#pragma once
// Places the children in cells of cellSize, spacing apart, row by row from the upper left;
// constraint fixes the column (or row) count, else as many columns as fit the width.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Layout() override;
    glm::vec2 PreferredSize() override;
    int ColumnCount() const;  // for the current width and constraint
};

}  // namespace engine::ui
