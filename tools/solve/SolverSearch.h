#pragma once
// Exact search over a patient player's tap orders: depth first, the most promising taps first
// (the colour of the bus at the stop, then the colours whose buses come sooner; in dock-only
// play the colour that completes three), every state that cannot be won remembered so that it
// is never searched twice.

#include "SolverModel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace curbside::solve {

enum class Verdict { Winnable, Unwinnable, Undecided };

struct SolveResult {
    Verdict verdict = Verdict::Undecided;
    std::vector<ElementPosition> line;  // a winning tap order, when winnable
    std::size_t states = 0;             // distinct states explored
    int peakDock = 0;                   // most passengers the dock holds along the line
    bool countsMismatch = false;
    PlayMode mode = PlayMode::Bus;
    // Unwinnable: where the longest line ends.
    DeadEnd deadEnd = DeadEnd::None;
    int deadEndTap = 0;  // taps played when it ends
    LevelElement::Type deadEndBus = LevelElement::Type::Empty;

    std::string Reason() const;
};

// What random patient lines meet: how many win, and how many different dead ends (states from
// which no tap leads on) end the others.
struct SampleStats {
    int lines = 0;
    int wins = 0;
    int deadEnds = 0;
};

struct LevelReport {
    SolveResult best;        // the winning line that keeps the most slots free
    std::size_t states = 0;  // all states explored, the verdict's and the best line's
    int sampledLines = 0;
    int sampledWins = 0;
    int deadEnds = 0;            // distinct dead ends the sampled lines ran into
    int firstTaps = 0;           // taps the board offers at the start
    int winningFirstTaps = 0;    // of those, the ones after which a line still wins
    bool firstTapsExact = true;  // false when a search from a first tap ran out of its budget
    bool bestIsExact = true;     // false when a search ran out of its budget
    int FreeSlots(int slotCount) const { return slotCount - best.peakDock; }
};

class SolverSearch {
public:
    static constexpr std::size_t DEFAULT_STATE_BUDGET = 1'500'000;
    static constexpr int DEFAULT_SAMPLES = 100;
    static constexpr std::uint32_t SAMPLE_SEED = 0x5EED;

    explicit SolverSearch(const SolverModel& model, std::size_t stateBudget = DEFAULT_STATE_BUDGET);

    // Whether the level can be won while the dock never holds more than maxDock passengers
    // between taps (the dock's size when negative), and a winning line.
    SolveResult Solve(int maxDock = -1);
    // The same from a state reached in play (its dock within the limit).
    SolveResult SolveFrom(const SolverState& start, int maxDock = -1);
    // Random patient lines: how many of them win.
    int SampleWins(int lines, std::uint32_t seed) const;
    // The same, with the distinct dead ends the losing lines end in.
    SampleStats Sample(int lines, std::uint32_t seed) const;
    // Of the taps the board offers at the start, how many still lead to a win; exact is cleared
    // when a search runs out of its budget (such a tap is counted as not winning).
    int WinningFirstTaps(int& firstTaps, bool& exact);
    // The verdict, the line that keeps the most slots free, and the sampled wins.
    LevelReport Analyse(int samples = DEFAULT_SAMPLES);

private:
    // The longest way to a dead end below a state: taps still played and why it ends.
    struct Failure {
        int taps = 0;
        DeadEnd why = DeadEnd::None;
        LevelElement::Type bus = LevelElement::Type::Empty;
    };

    bool Search(int depth, Failure& failure);
    void OrderTaps(const SolverState& state, std::vector<ElementPosition>& taps);
    static void Keep(Failure& longest, const Failure& candidate);

    const SolverModel& model;
    std::size_t budget;
    int limit = 0;
    bool exhausted = false;
    std::size_t explored = 0;
    std::unordered_map<std::string, Failure> lost;
    std::vector<ElementPosition> line;  // reversed while unwinding
    std::vector<SolverState> scratch;   // the state at each depth of the search
    std::vector<std::pair<int, ElementPosition>> rankScratch;
    std::vector<bool> openScratch;
};

}  // namespace curbside::solve
