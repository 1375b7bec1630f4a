// Path finding after a tap: the availability flood over the whole board plus the walk of the
// tapped passenger, on a full 9 x 12 board with 60 passengers.

#include "FullBoard.h"
#include "board/MapUtils.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using curbside::ElementPosition;
using curbside::ElementTypeMap;
using curbside::LevelElement;
using curbside::MapUtils;

struct Board {
    ElementTypeMap map;
    ElementPosition farthest;  // the available passenger with the longest walk
    int passengers = 0;
};

Board MakeBoard() {
    // The farthest position stays at its default when no passenger is available or every path is
    // empty, because only a length above 0 replaces it.
    Board board{benchboard::FullBoardMap(), {}, 0};
    for (int y = 0; y < benchboard::FULL_BOARD_HEIGHT; ++y)
        for (int x = 0; x < benchboard::FULL_BOARD_WIDTH; ++x)
            if (LevelElement::IsCharacterElement(board.map.Get(x, y))) ++board.passengers;
    std::size_t longest = 0;
    for (const ElementPosition& p : MapUtils::GetAvailableElementsNew(board.map)) {
        std::size_t length = MapUtils::CalculateCellPath(p.x, p.y, board.map).size();
        // The strict comparison keeps the first of equally long walks, so a tie is settled by the
        // order of the availability list.
        if (length > longest) longest = length, board.farthest = p;
    }
    return board;
}

// SkipWithError does not leave the benchmark: the caller carries on, but its timing loop runs no
// iterations. Rows 0 to 4 hold six passengers each and the rest 2, 7, 5, 7, 7, 0 and 2, which
// makes 60.
void CheckBoard(benchmark::State& state, const Board& board) {
    if (board.passengers != benchboard::FULL_BOARD_PASSENGERS) state.SkipWithError("the board must hold 60 passengers");
}

void BM_AvailabilityAndOneWalk(benchmark::State& state) {
    Board board = MakeBoard();
    CheckBoard(state, board);
    for (auto _ : state) {
        auto available = MapUtils::GetAvailableElementsNew(board.map);
        auto walk = MapUtils::CalculatePath(board.farthest.x, board.farthest.y, board.map);
        benchmark::DoNotOptimize(available.data());
        benchmark::DoNotOptimize(walk.data());
    }
    // Computed once more after the loop, when the clock has stopped, so counting the points costs
    // no measured time.
    state.counters["walk_points"] =
        static_cast<double>(MapUtils::CalculatePath(board.farthest.x, board.farthest.y, board.map).size());
}
BENCHMARK(BM_AvailabilityAndOneWalk);

void BM_Availability(benchmark::State& state) {
    Board board = MakeBoard();
    CheckBoard(state, board);
    for (auto _ : state) benchmark::DoNotOptimize(MapUtils::GetAvailableElementsNew(board.map).data());
}
BENCHMARK(BM_Availability);

void BM_LongestWalk(benchmark::State& state) {
    Board board = MakeBoard();
    CheckBoard(state, board);
    for (auto _ : state)
        benchmark::DoNotOptimize(MapUtils::CalculateCellPath(board.farthest.x, board.farthest.y, board.map).data());
}
BENCHMARK(BM_LongestWalk);

// A passenger walled in: the search gives up once a wave reaches nothing new.
void BM_BlockedWalk(benchmark::State& state) {
    Board board = MakeBoard();
    // Column 4 of row 8, "GT.PRB.UY", is R, with P and B beside it, Y in row 7 and G in row 9. An
    // edit to FULL_BOARD must keep those four sides occupied, or this times an ordinary walk.
    for (auto _ : state) benchmark::DoNotOptimize(MapUtils::CalculateCellPath(4, 8, board.map).data());
}
BENCHMARK(BM_BlockedWalk);

}  // namespace

BENCHMARK_MAIN();
