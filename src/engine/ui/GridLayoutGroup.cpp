/*
 * Layout and PreferredSize share one calculation: count the children that ForEachChild visits, get
 * the columns from ColumnCount, and round the rows up. Layout then aligns the whole block inside
 * the padding and places each child by its index, while PreferredSize adds the padding to the
 * block and moves nothing.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/LayoutChildren.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
int CountChildren(const GameObject& object) {
    int count = 0;
    layout::ForEachChild(object, [&](const layout::Child&) { ++count; });
    return count;
}
}  // namespace

int GridLayoutGroup::ColumnCount() const {
    const int wanted = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) return wanted;
    if (constraint == Constraint::FixedRowCount) {
        // Rounds up so that no child is left over: 7 children in 3 rows need (7 + 2) / 3 = 3
        // columns.
        const int count = gameObject() ? CountChildren(*gameObject()) : 0;
        return std::max((count + wanted - 1) / wanted, 1);
    }
    const auto* rect = GetComponent<RectTransform>();
    const float width = rect ? rect->size().x - padding.left - padding.right : 0.0f;
    const float step = cellSize.x + spacing.x;
    // Written as a negation so that a NaN step also ends here, before the division.
    if (!(step > 0)) return 1;
    // The last column needs no spacing after it, so one spacing is added to the width: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps a rounding
    // error just below a whole number from losing a column.
    return std::max(static_cast<int>(std::floor((width + spacing.x) / step + 1e-4f)), 1);
}

void GridLayoutGroup::Layout() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const int count = CountChildren(*gameObject());
    if (count == 0) return;
    const int columns = ColumnCount();
    const int rows = (count + columns - 1) / columns;
    // Columns left empty by a short single row don't count, so 2 children in 5 columns are aligned
    // as a block two cells wide.
    const int usedColumns = std::min(columns, count);
    const glm::vec2 block{
        static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const glm::vec2 inner{rect->size().x - padding.left - padding.right, rect->size().y - padding.top - padding.bottom};
    const glm::vec2 start =
        glm::vec2(padding.left, padding.top) + (inner - block) * layout::AlignmentShare(childAlignment);
    int index = 0;
    layout::ForEachChild(*gameObject(), [&](const layout::Child& c) {
        const glm::vec2 cell{static_cast<float>(index % columns), static_cast<float>(index / columns)};
        layout::Place(*c.rect, start + cell * (cellSize + spacing), cellSize);
        ++index;
    });
}

glm::vec2 GridLayoutGroup::PreferredSize() {
    const int count = gameObject() ? CountChildren(*gameObject()) : 0;
    const int columns = ColumnCount();
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;
    // An empty group still reports the width of one cell, but no height beyond its padding.
    const int usedColumns = std::min(columns, std::max(count, 1));
    const float width = static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x;
    const float height =
        rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y : 0;
    return {width + padding.left + padding.right, height + padding.top + padding.bottom};
}

}  // namespace engine::ui
