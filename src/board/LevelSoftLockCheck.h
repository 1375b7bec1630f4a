#pragma once
// The faults that let a level load and start but never end: a spawner that can release nothing
// (it faces a wall, the board's edge or another spawner, or has no spawner data), a passenger
// or a spawner's queue that no sequence of departures can ever free, a crate on a cell that is
// not a passenger, and a bus queue that cannot take the board's colour counts. The level tool
// fails on each and the game refuses a play-test file that has one; levels from the database
// still load (a bad spawner stands as a blocking cell), so that a save's level numbers hold.
//
// A play-test refuses the board's faults; a bus queue that cannot end the level is reported
// there but kept, so that a designer can look at a board that never ends.
//
// The bus queue is only a warning for a level declared dock-only: its home is the mode without
// buses.

#include "board/LevelData.h"
#include "board/LevelIssue.h"

#include <string>
#include <vector>

namespace curbside {

class LevelSoftLockCheck {
public:
    // Checks a validated record; adds one issue per fault. True when none is an error.
    static bool Check(const LevelData& level, const std::string& fileName, std::vector<LevelIssue>& issues);
    // Only the board: spawners, walled-off passengers and crates.
    static bool CheckBoard(const LevelData& level, const std::string& fileName, std::vector<LevelIssue>& issues);
    // Only the bus queue against the colour counts.
    static bool CheckBusQueue(const LevelData& level, const std::string& fileName, std::vector<LevelIssue>& issues);
};

}  // namespace curbside
