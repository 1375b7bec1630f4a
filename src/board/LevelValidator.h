#pragma once
// The checks a level record must pass before it is played: the board size, every cell and
// tutorial step on the board, every spawner with its data and a front cell on the board, and
// a bus queue whose colours can take every passenger (a warning: such a level loads, but
// cannot be won).

#include "board/LevelData.h"
#include "board/LevelIssue.h"

#include <string>
#include <vector>

namespace curbside {

class LevelValidator {
public:
    static constexpr int MAX_BOARD_SIDE = 32;
    static constexpr std::size_t MAX_CELLS = static_cast<std::size_t>(MAX_BOARD_SIDE) * MAX_BOARD_SIDE;
    static constexpr int BUS_SEATS = 3;

    // True when no error was found (warnings allowed).
    static bool Validate(const LevelData& level, const std::string& fileName, std::vector<LevelIssue>& issues);
};

}  // namespace curbside
