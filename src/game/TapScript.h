#pragma once
// Plays a list of taps given on the command line: once the level is loaded and the board is
// idle, the pointer is pressed at the screen point of the next cell, then the script waits for
// the board to settle again. A cell off the board or without a passenger is reported and
// skipped.

#include "board/ElementPosition.h"
#include "engine/Behaviour.h"

#include <cstddef>
#include <vector>

namespace game {

class TapScript : public engine::Behaviour {
public:
    // The board must stay idle this many frames before the next tap, so that a walk that has
    // just been asked for has started.
    static constexpr int SETTLE_FRAMES = 2;

    std::vector<curbside::ElementPosition> taps;

    void Update() override;
    bool IsFinished() const { return next >= taps.size(); }
    // Presses the pointer at the cell's passenger as the main camera shows it; false, with a log
    // line, for a cell off the board, an empty cell or no camera.
    static bool PressCell(curbside::ElementPosition cell);

private:
    void TapNext();

    std::size_t next = 0;
    int idleFrames = 0;
};

}  // namespace game
