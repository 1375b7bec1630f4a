#pragma once
// The checks a level record must pass before it is played. A board of a size outside the
// limits cannot be played at all. Everything else is checked element by element, and what
// fails is left out of the record with an error, so that the rest of the level still plays:
// a cell off the board, a spawner without its data or whose front cell is off the board,
// spawner data without a spawner, a tutorial step off the board, a queue entry that is not a
// passenger colour. A cell given twice keeps only the later one (a warning), and a bus queue
// whose colours cannot take every passenger is a warning too: such a level loads, but cannot
// be won.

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

    // False when the board size is unusable (the record is left as it is). Otherwise leaves
    // out what fails a check, reports each, and returns true.
    static bool Validate(LevelData& level, const std::string& fileName, std::vector<LevelIssue>& issues);
};

}  // namespace curbside
