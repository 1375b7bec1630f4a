/*
 * Searches the settled positions of a level depth first for a winning line, and measures how
 * forgiving the level is. Analyse drives the rest: it solves without a dock cap, then under rising
 * caps, plays random lines, and solves again after each first tap. Every solve goes through
 * SolveFrom, which resets the shared search state before Search recurses, so one object must not
 * run two solves at once. Sample touches none of that state and works from the model alone.
 */
#include "SolverSearch.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <random>
#include <unordered_set>

namespace curbside::solve {

namespace {

std::string DeadEndText(DeadEnd why, LevelElement::Type bus) {
    switch (why) {
        case DeadEnd::DockFull:
            return bus == LevelElement::Type::Empty
                       ? "the dock is full with no three of a kind"
                       : fmt::format("the dock is full while the {0} bus waits", LevelElement::TypeName(bus));
        case DeadEnd::Blocked:
            return "no passenger left on the board has a way out";
        case DeadEnd::BusesGone:
            return "the buses have all gone and passengers are left";
        case DeadEnd::SeatsLeft:
            return fmt::format("every passenger has left but the {0} bus still has empty seats",
                               LevelElement::TypeName(bus));
        case DeadEnd::DockStranded:
            return "the board is empty and the dock's passengers cannot make three";
        case DeadEnd::None:
            break;
    }
    return "no line wins";
}

}  // namespace

std::string SolveResult::Reason() const {
    if (countsMismatch)
        return mode == PlayMode::Bus ? "colour counts do not match the bus queue"
                                     : "colour counts do not come in threes";
    if (verdict == Verdict::Undecided) return fmt::format("undecided after {0} states", states);
    // deadEndTap is the length of the longest losing line: 12 means that no line of play got past
    // its twelfth tap.
    return fmt::format("every line is over by tap {0}: {1}", deadEndTap, DeadEndText(deadEnd, deadEndBus));
}

SolverSearch::SolverSearch(const SolverModel& model, std::size_t stateBudget) : model(model), budget(stateBudget) {}

// A candidate must be longer to replace the kept failure, so among equals the first found stays. A
// kept failure without a reason is a blank that any candidate replaces.
void SolverSearch::Keep(Failure& longest, const Failure& candidate) {
    if (longest.why == DeadEnd::None || candidate.taps > longest.taps) longest = candidate;
}

SolveResult SolverSearch::Solve(int maxDock) {
    return SolveFrom(model.Start(), maxDock);
}

SolveResult SolverSearch::SolveFrom(const SolverState& start, int maxDock) {
    SolveResult result;
    result.mode = model.Mode();
    result.countsMismatch = !model.ColourCountsMatch();
    if (result.countsMismatch) {
        result.verdict = Verdict::Unwinnable;
        return result;
    }
    if (model.TotalPassengers() > SolverModel::MAX_PASSENGERS) return result;
    // A settled dock may hold at most one less than its slots, since a full one refuses taps. With
    // 7 slots, no cap gives 6, a cap of 2 gives 2 and a cap of 9 gives 6.
    limit = maxDock < 0 ? model.SlotCount() - 1 : std::min(maxDock, model.SlotCount() - 1);
    exhausted = false;
    explored = 0;
    lost.clear();
    line.clear();
    Failure failure;
    // One state per depth, reused: assigning keeps their buffers, so a step allocates nothing.
    scratch.assign(static_cast<std::size_t>(start.passengersLeft) + 2, start);
    // Each tap takes one passenger off the level, so the scratch entries are enough for the
    // deepest line. The vector must not grow during the search, because Search holds references
    // into it.
    const bool won = Search(0, failure);
    scratch.clear();
    result.states = explored;
    if (won) {
        result.verdict = Verdict::Winnable;
        // Search adds its taps while returning, last tap first, so the line is turned round here.
        result.line.assign(line.rbegin(), line.rend());
        SolverState replay = start;
        // The peak is read after each tap has settled, so a passenger who boards at once does not
        // raise it.
        result.peakDock = start.dockCount;
        for (ElementPosition cell : result.line) {
            model.TapAvailable(replay, cell);
            result.peakDock = std::max(result.peakDock, replay.dockCount);
        }
    } else if (!exhausted) {
        // Only a search that ran to its end proves that no line wins; an exhausted one must not
        // get this verdict.
        result.verdict = Verdict::Unwinnable;
        result.deadEnd = failure.why;
        result.deadEndTap = failure.taps;
        result.deadEndBus = failure.bus;
    }
    lost.clear();
    return result;
}

void SolverSearch::OrderTaps(const SolverState& state, std::vector<ElementPosition>& taps) {
    // Per kind: in dock-only play, the kinds nearest to three first; with buses, the colours
    // whose bus comes soonest. Nearer the exit first among equals.
    std::array<int, 128> rank{};
    for (int k = 0; k < model.KindCount(); ++k) {
        const LevelElement::Type kind = model.KindAt(k);
        int r = 0;
        if (model.Mode() == PlayMode::DockOnly) {
            r = 2 - state.dock[static_cast<std::size_t>(k)];
        } else {
            const int wait = model.BusesUntil(state, kind);
            // A colour with no bus to come gets 4096, far behind one whose bus is, say, 5 away.
            r = wait < 0 ? 1 << 12 : wait;
        }
        rank[static_cast<std::size_t>(kind)] = r * 64;
    }
    std::vector<std::pair<int, ElementPosition>>& ranked = rankScratch;
    ranked.clear();
    // Among equals, digging first: a tap that frees the way for passengers still shut in.
    const int height = state.map.Height();
    std::vector<bool>& open = openScratch;
    open.assign(static_cast<std::size_t>(state.map.Width() * height), false);
    for (ElementPosition cell : taps) open[static_cast<std::size_t>(cell.x * height + cell.y)] = true;
    for (ElementPosition cell : taps) {
        int shut = 0;
        for (const ElementPosition& n : cell.GetNeighbors())
            if (state.map.Contains(n) && LevelElement::IsCharacterElement(state.map[n]) &&
                !open[static_cast<std::size_t>(n.x * height + n.y)])
                ++shut;
        // The lowest score is tried first. A kind of rank 64 with two shut-in neighbours at y 3
        // scores 64 + 32 + 3 = 99; with three such neighbours it scores 83.
        ranked.emplace_back(rank[static_cast<std::size_t>(state.map[cell])] + (4 - shut) * 16 + std::min(cell.y, 15),
                            cell);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < taps.size(); ++i) taps[i] = ranked[i].second;
}

bool SolverSearch::Search(int depth, Failure& failure) {
    const SolverState& state = scratch[static_cast<std::size_t>(depth)];
    std::string key;
    state.AppendKey(key);
    // A failure's taps are counted from its own state, so a stored one holds at whatever depth the
    // state is met again. The lookup stands before the budget check, so known positions use up no
    // budget.
    if (auto known = lost.find(key); known != lost.end()) {
        failure = known->second;
        return false;
    }
    if (explored >= budget) {
        exhausted = true;
        return false;
    }
    ++explored;
    std::vector<ElementPosition> taps;
    model.Available(state, taps);
    failure = Failure{0, model.Stuck(state, taps.empty()), model.CollectingColour(state)};
    if (failure.why == DeadEnd::None) {
        OrderTaps(state, taps);
        SolverState& next = scratch[static_cast<std::size_t>(depth) + 1];
        for (ElementPosition cell : taps) {
            next = state;
            const TapOutcome outcome = model.TapAvailable(next, cell);
            if (outcome == TapOutcome::Won) {
                line.push_back(cell);
                return true;
            }
            // This reason stands for a tap that loses outright or leaves more than limit in the
            // dock; otherwise Search overwrites it. Analyse keeps a capped result only if it wins,
            // so a dead end caused by a cap is not reported.
            Failure below{0, DeadEnd::DockFull, model.CollectingColour(next)};
            if (outcome == TapOutcome::Playing && next.dockCount <= limit) {
                if (Search(depth + 1, below)) {
                    line.push_back(cell);
                    return true;
                }
                // Leaving before the emplace matters: a state whose taps were not all searched
                // must not be stored as lost.
                if (exhausted) return false;
            }
            ++below.taps;
            Keep(failure, below);
        }
    }
    // The entry holds for the current limit only, which is why SolveFrom clears the table for each
    // solve.
    lost.emplace(std::move(key), failure);
    return false;
}

int SolverSearch::SampleWins(int lines, std::uint32_t seed) const {
    return Sample(lines, seed).wins;
}

SampleStats SolverSearch::Sample(int lines, std::uint32_t seed) const {
    std::mt19937 random(seed);
    std::vector<ElementPosition> taps;
    std::unordered_set<std::string> ends;
    SampleStats stats;
    stats.lines = std::max(0, lines);
    for (int i = 0; i < lines; ++i) {
        SolverState state = model.Start();
        TapOutcome outcome = TapOutcome::Playing;
        while (outcome == TapOutcome::Playing) {
            model.Available(state, taps);
            if (taps.empty()) break;
            std::uniform_int_distribution<std::size_t> pick(0, taps.size() - 1);
            outcome = model.TapAvailable(state, taps[pick(random)]);
        }
        if (outcome == TapOutcome::Won) {
            ++stats.wins;
            continue;
        }
        // Equal keys collapse in the set, so two losing lines that end in the same position count
        // as one dead end.
        std::string key;
        state.AppendKey(key);
        ends.insert(std::move(key));
    }
    stats.deadEnds = static_cast<int>(ends.size());
    return stats;
}

int SolverSearch::WinningFirstTaps(int& firstTaps, bool& exact) {
    const SolverState start = model.Start();
    std::vector<ElementPosition> taps;
    model.Available(start, taps);
    firstTaps = static_cast<int>(taps.size());
    int winning = 0;
    for (ElementPosition cell : taps) {
        SolverState next = start;
        const TapOutcome outcome = model.TapAvailable(next, cell);
        if (outcome == TapOutcome::Won) {
            ++winning;
        } else if (outcome == TapOutcome::Playing) {
            const SolveResult below = SolveFrom(next);
            if (below.verdict == Verdict::Winnable) ++winning;
            // An undecided tap is not counted as winning, so the count is then a lower bound.
            // exact is only ever cleared here, so the caller has to pass it in as true.
            if (below.verdict == Verdict::Undecided) exact = false;
        }
    }
    return winning;
}

LevelReport SolverSearch::Analyse(int samples) {
    LevelReport report;
    report.best = Solve();
    report.states = report.best.states;
    if (report.best.verdict == Verdict::Winnable) {
        // The fewest passengers the dock must hold: the lowest limit under which a line wins.
        for (int cap = 0; cap < report.best.peakDock; ++cap) {
            // If the first line peaks at 4, caps 0 to 3 are tried in turn. The first to win is the
            // lowest possible, and if none wins, 4 already was.
            SolveResult tighter = Solve(cap);
            report.states += tighter.states;
            if (tighter.verdict == Verdict::Winnable) {
                report.best = std::move(tighter);
                break;
            }
            if (tighter.verdict == Verdict::Undecided) {
                // Lower caps are ruled out but this one is not, so the line kept so far gives the
                // free slots as a minimum.
                report.bestIsExact = false;
                break;
            }
        }
    }
    const SampleStats sampled = Sample(samples, SAMPLE_SEED);
    report.sampledLines = sampled.lines;
    report.sampledWins = sampled.wins;
    report.deadEnds = sampled.deadEnds;
    if (report.best.verdict == Verdict::Winnable)
        report.winningFirstTaps = WinningFirstTaps(report.firstTaps, report.firstTapsExact);
    return report;
}

}  // namespace curbside::solve
