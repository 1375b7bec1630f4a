#include "DifficultyScore.h"

#include <algorithm>
#include <cmath>

namespace curbside::solve {

DifficultyFigures DifficultyScore::Figures(const LevelReport& report, int slotCount) {
    DifficultyFigures figures;
    figures.freeSlots = report.FreeSlots(slotCount);
    figures.sampledLines = report.sampledLines;
    figures.deadEnds = report.deadEnds;
    if (report.sampledLines > 0)
        figures.winShare = static_cast<double>(report.sampledWins) / static_cast<double>(report.sampledLines);
    if (report.firstTaps > 0)
        figures.firstTapWinShare = static_cast<double>(report.winningFirstTaps) / static_cast<double>(report.firstTaps);
    return figures;
}

double DifficultyScore::Score(const DifficultyFigures& figures, int slotCount) {
    // The dock loses when it fills, so the most it can hold between taps is one less than its
    // size: a best line that needs all of that is as tight as a level gets.
    const int room = std::max(1, slotCount - 1);
    const double tightness = std::clamp(static_cast<double>(slotCount - figures.freeSlots) / room, 0.0, 1.0);
    const double losing = std::clamp(1.0 - figures.winShare, 0.0, 1.0);
    const double trapping = std::clamp(1.0 - figures.firstTapWinShare, 0.0, 1.0);
    // Every losing line can end in a dead end of its own; on a log scale, so that the first few
    // different ways to lose count for more than the hundredth.
    const double deadEnds =
        figures.sampledLines > 0
            ? std::clamp(std::log2(1.0 + figures.deadEnds) / std::log2(1.0 + figures.sampledLines), 0.0, 1.0)
            : 0.0;
    const double score =
        TIGHTNESS_WEIGHT * tightness + LOSING_WEIGHT * losing + TRAPPING_WEIGHT * trapping + DEAD_END_WEIGHT * deadEnds;
    return std::round(score * 10.0) / 10.0;
}

double DifficultyScore::Score(const LevelReport& report, int slotCount) {
    if (report.best.verdict != Verdict::Winnable) return 0.0;
    return Score(Figures(report, slotCount), slotCount);
}

}  // namespace curbside::solve
