#pragma once
// One number for how hard a level is for a player, built from the figures a designer reads off
// the solver's report (docs/difficulty-score.md gives the formula and why):
//   tightness  how full the dock must get on the line that keeps the most slots free;
//   losing     the share of sampled random lines that lose;
//   trapping   the share of the first taps after which no line wins any more;
//   dead ends  how many different dead ends the sampled lines run into.
// 0 is a level no line can lose, 100 one where every wrong tap ends it.

#include "SolverSearch.h"

namespace curbside::solve {

struct DifficultyFigures {
    int freeSlots = 0;            // slots the best line keeps free
    double winShare = 1.0;        // sampled random lines that win
    double firstTapWinShare = 1;  // first taps after which a line still wins
    int deadEnds = 0;
    int sampledLines = 0;
};

class DifficultyScore {
public:
    static constexpr double TIGHTNESS_WEIGHT = 30.0;
    static constexpr double LOSING_WEIGHT = 40.0;
    static constexpr double TRAPPING_WEIGHT = 20.0;
    static constexpr double DEAD_END_WEIGHT = 10.0;

    static DifficultyFigures Figures(const LevelReport& report, int slotCount);
    // 0 .. 100, to one decimal; 0 for a level that cannot be won (it has no difficulty to measure).
    static double Score(const DifficultyFigures& figures, int slotCount);
    static double Score(const LevelReport& report, int slotCount);
};

}  // namespace curbside::solve
