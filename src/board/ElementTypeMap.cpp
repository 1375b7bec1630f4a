/*
 * Keeps the board's cells in one flat array, filled with Empty at construction, and turns a cell
 * into its offset there.
 */
#include "board/ElementTypeMap.h"

#include <algorithm>
#include <cassert>

namespace curbside {

ElementTypeMap::ElementTypeMap(int w, int h)
    : width(std::max(0, w)),
      height(std::max(0, h)),
      map(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), LevelElement::Type::Empty) {
    if (width == 0 || height == 0) width = height = 0;
}

std::size_t ElementTypeMap::Index(int x, int y) const {
    assert(Contains(x, y) && "cell off the board map");
    // With height 5, cell (2, 3) is entry 13.
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(height) + static_cast<std::size_t>(y);
}

}  // namespace curbside
