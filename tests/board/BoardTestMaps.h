/*
 * Turns rows of legend characters into an element type map for tests, taking the width from row 0
 * and throwing on a character the legend does not know.
 */
#pragma once
// Boards drawn in the level grid legend, row 0 (the exit side) first.

#include "board/ElementTypeMap.h"
#include "board/LevelGridLegend.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace curbside::test {

inline ElementTypeMap MapFromRows(const std::vector<std::string>& rows) {
    int height = static_cast<int>(rows.size());
    // No rows give a 0 x 0 map without touching rows[0]. A row shorter than row 0 makes at() throw
    // below.
    int width = height ? static_cast<int>(rows[0].size()) : 0;
    ElementTypeMap map(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto cell = LevelGridLegend::FromChar(rows[static_cast<std::size_t>(y)].at(static_cast<std::size_t>(x)));
            if (!cell) throw std::invalid_argument("bad test board");
            map.Set(x, y, cell->type);
        }
    return map;
}

}  // namespace curbside::test
