#pragma once
// The busy board the board benchmarks share: 9 x 12 cells, 60 passengers of all seven colours,
// a few walls, rows listed from the exit side back in the level files' legend.

#include "board/ElementTypeMap.h"
#include "board/LevelData.h"
#include "board/LevelGridLegend.h"

#include <string>
#include <vector>

namespace benchboard {

inline const std::vector<std::string> FULL_BOARD = {
    "R.GB.YR.G",  // row 0, next to the exit
    "B.RG.TB.U", "G.YR.PG.R", "T.UB.RY.B", "P.GT.UR.Y", "R...#...G", "YB.GRU.TP",
    "U#.BYR.#G", "GT.PRB.UY", "BR.YGT.PU", "...#.#...", "R.......G",
};
inline constexpr int FULL_BOARD_WIDTH = 9;
inline constexpr int FULL_BOARD_HEIGHT = 12;
inline constexpr int FULL_BOARD_PASSENGERS = 60;

inline curbside::LevelGridLegend::Cell FullBoardCell(int x, int y) {
    return *curbside::LevelGridLegend::FromChar(FULL_BOARD[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
}

inline curbside::ElementTypeMap FullBoardMap() {
    curbside::ElementTypeMap map(FULL_BOARD_WIDTH, FULL_BOARD_HEIGHT);
    for (int y = 0; y < FULL_BOARD_HEIGHT; ++y)
        for (int x = 0; x < FULL_BOARD_WIDTH; ++x) map.Set(x, y, FullBoardCell(x, y).type);
    return map;
}

// The board as a level record, one element per occupied cell.
inline curbside::LevelData FullBoardLevel() {
    curbside::LevelData level;
    level.width = FULL_BOARD_WIDTH;
    level.height = FULL_BOARD_HEIGHT;
    for (int y = 0; y < FULL_BOARD_HEIGHT; ++y)
        for (int x = 0; x < FULL_BOARD_WIDTH; ++x) {
            curbside::LevelGridLegend::Cell cell = FullBoardCell(x, y);
            if (cell.type != curbside::LevelElement::Type::Empty)
                level.elementsData.emplace_back(cell.type, curbside::ElementPosition(x, y), cell.effect);
        }
    return level;
}

}  // namespace benchboard
