/*
 * Checks the search for ways off a board, where x is the column, y the row, and walks leave
 * through row 0 to y -1. Hand-drawn boards pin down exact walks, the numbers in the search grid
 * and the order of the passengers that can leave. Random boards then compare the walks and the
 * list of passengers with a separate search written here, which knows nothing of the order in
 * which ties are settled.
 */
#include "board/MapUtils.h"

#include "BoardTestMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>

namespace curbside {
namespace {

using Cells = std::vector<ElementPosition>;
using test::MapFromRows;

// The expected walk leaves out the start and ends at y -1. Row 0 is passed without an entry, so a
// passenger in row 1 with a free cell ahead has a walk of one step.
struct WalkCase {
    // The name becomes part of the test's name, so it must be unique within its table and hold
    // only letters, digits or underscores.
    const char* name;
    std::vector<std::string> rows;
    ElementPosition start;
    Cells expected;  // empty: no way out
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class MapUtilsWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(MapUtilsWalk, WalksTheShortestWayOut) {
    const WalkCase& c = GetParam();
    EXPECT_EQ(MapUtils::CalculateCellPath(c.start.x, c.start.y, MapFromRows(c.rows)), c.expected);
}

// Ties between equally short walks are settled from the exit end, with left before back before
// right. In WalkBackPrefersBackOverRight both (1,2) and (2,1) join the start (2,2) to (1,1); seen
// from (1,1) the first lies back and the second right, so the walk goes through (1,2).
INSTANTIATE_TEST_SUITE_P(
    Boards, MapUtilsWalk,
    ::testing::Values(
        WalkCase{"CornerAroundTwoWalls", {"...", ".##", "..R"}, {2, 2}, {{1, 2}, {0, 2}, {0, 1}, {0, -1}}},
        WalkCase{"RowZeroLeavesAtOnceEvenWhenBoxedIn", {"#R#", "###"}, {1, 0}, {{1, -1}}},
        WalkCase{"RowOneWithFreeCellAhead", {"#.#", "#R#"}, {1, 1}, {{1, -1}}},
        WalkCase{"StraightAhead", {"...", "...", ".R."}, {1, 2}, {{1, 1}, {1, -1}}},
        // Exits of columns of different parity are never equally far on a grid, hence 2 and 4.
        WalkCase{
            "EqualExitsTakeTheSmallerColumn", {"##.#.##", "##...##", "###R###"}, {3, 2}, {{3, 1}, {2, 1}, {2, -1}}},
        WalkCase{"WindsUpAColumn", {"#..", "#.#", "R.#", "###"}, {0, 2}, {{1, 2}, {1, 1}, {1, -1}}},
        WalkCase{"BoxedIn", {"...", ".G.", "GRG", ".G."}, {1, 2}, {}},
        WalkCase{"RowZeroAllWalls", {"###", "...", ".R."}, {1, 2}, {}},
        WalkCase{"PocketWithoutWayOut", {"#####", "#...#", "##R##"}, {2, 2}, {}},
        WalkCase{"WalkBackPrefersBackOverRight", {"#.#", "...", "..R"}, {2, 2}, {{1, 2}, {1, 1}, {1, -1}}},
        WalkCase{"WalkBackPrefersLeftOverBack", {"#.#", "...", "R.."}, {0, 2}, {{0, 1}, {1, 1}, {1, -1}}},
        WalkCase{"LongDetour",
                 {".####", ".#..R", ".#.#.", "...#."},
                 {4, 1},
                 {{3, 1}, {2, 1}, {2, 2}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}, {0, -1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapUtilsGetPath, ThreeByThreeGridReachesTheCornerLast) {
    ElementTypeMap map = MapFromRows({"...", ".##", "..R"});
    ElementPosition target;
    auto grid = MapUtils::GetPath(2, 2, map, target);
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(target, ElementPosition(0, 0));
    // Numbers are steps from the start: 0 at (2,2), then 1, 2, 3 and 4 at the corner (0,0). Walls
    // hold -2. The free cells (1,0) and (2,0) keep -1, because the search ends once it reaches a
    // free cell of row 0.
    const int expected[3][3] = {// [y][x]
                                {4, -1, -1},
                                {3, -2, -2},
                                {2, 1, 0}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(grid->Get(x, y), expected[y][x]) << x << "," << y;
}

TEST(MapUtilsGetPath, NoExitGivesNoGridAndMinusOne) {
    ElementTypeMap map = MapFromRows({"###", "...", ".R."});
    // Starting from (7,7) shows that the call itself wrote the -1 pair.
    ElementPosition target(7, 7);
    EXPECT_FALSE(MapUtils::GetPath(1, 2, map, target).has_value());
    EXPECT_EQ(target, ElementPosition(-1, -1));
}

struct AvailabilityCase {
    const char* name;
    std::vector<std::string> rows;
    Cells expected;  // in result order
};

void PrintTo(const AvailabilityCase& c, std::ostream* os) {
    *os << c.name;
}

class MapUtilsAvailability : public ::testing::TestWithParam<AvailabilityCase> {};

TEST_P(MapUtilsAvailability, ListsThePassengersThatCanLeave) {
    const AvailabilityCase& c = GetParam();
    // The lists are compared in order, so a change in the order of the search fails here even when
    // the same passengers are found.
    EXPECT_EQ(MapUtils::GetAvailableElementsNew(MapFromRows(c.rows)), c.expected);
}

// In RowZeroFirstThenFloodOrder the passengers of row 0 come first, from left to right. The flood
// then goes from (1,0) to (1,1) and meets (0,1) on the left, (1,2) at the back and (2,1) on the
// right. Passengers stop the flood: in TouchingTheOpenWayCounts the one at (2,1) is listed, but
// not the one behind it.
INSTANTIATE_TEST_SUITE_P(
    Boards, MapUtilsAvailability,
    ::testing::Values(
        AvailabilityCase{"RowZeroFirstThenFloodOrder", {"R.G", "B.Y", ".P."}, {{0, 0}, {2, 0}, {0, 1}, {1, 2}, {2, 1}}},
        AvailabilityCase{"RowZeroPassengerNextToFreeCellListedOnce", {"R..", "###"}, {{0, 0}}},
        AvailabilityCase{"RowZeroAllWalls", {"###", "R.G", "..."}, {}},
        AvailabilityCase{"PocketNotConnected", {"#.###", "#.#.#", "##R.#", "#####"}, {}},
        AvailabilityCase{"TouchingTheOpenWayCounts", {"#.###", "#.R.#", "##G##"}, {{2, 1}}},
        AvailabilityCase{"WallsAndSpawnersBlock", {"S.#", "#.R", "RS."}, {{2, 1}}},
        AvailabilityCase{"CrossesTheBoardWide", {".####", ".#RG.", "...#."}, {{2, 1}}},
        AvailabilityCase{"LeftBackRightForwardOrder", {"#.#", "R.G", "#B#"}, {{0, 1}, {1, 2}, {2, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An independent breadth-first search over free cells from every free row-0 cell: a passenger
// can leave when it stands in row 0 or touches a reached cell; its walk is as long as the
// distance from its side to a free row-0 cell, plus the exit step.
struct Reference {
    std::vector<std::vector<int>> distance;  // to the exit, through free cells; -1 unreached

    explicit Reference(const ElementTypeMap& map)
        : distance(static_cast<std::size_t>(map.Width()),
                   std::vector<int>(static_cast<std::size_t>(map.Height()), -1)) {
        std::deque<ElementPosition> queue;
        // All free cells of row 0 enter the queue before the search starts, so each cell gets its
        // distance to the nearest exit. They start at 1 to count the step off the board.
        for (int x = 0; x < map.Width(); ++x)
            if (map.Get(x, 0) == LevelElement::Type::Empty) At({x, 0}) = 1, queue.emplace_back(x, 0);
        while (!queue.empty()) {
            ElementPosition c = queue.front();
            queue.pop_front();
            // Neighbours may lie off the board, so Contains has to come before the map and the
            // distances are indexed. A cell is numbered once, and in a breadth-first search the
            // first number is the smallest.
            for (const ElementPosition& n : c.GetNeighbors())
                if (map.Contains(n) && map[n] == LevelElement::Type::Empty && At(n) < 0)
                    At(n) = At(c) + 1, queue.push_back(n);
        }
    }
    // There is no range check here; callers pass cells that are on the map.
    int& At(ElementPosition p) { return distance[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)]; }
};

ElementTypeMap RandomMap(std::mt19937& rng, int width, int height) {
    ElementTypeMap map(width, height);
    std::uniform_int_distribution<int> pick(0, 9);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            // Of the ten equally likely values, 0 to 3 give a free cell and 4 and 5 a wall; 6 to 9
            // become the element values 16 to 19.
            int r = pick(rng);
            map.Set(x, y,
                    r < 4   ? LevelElement::Type::Empty
                    : r < 6 ? LevelElement::Type::Wall
                            : static_cast<LevelElement::Type>(10 + r));
        }
    return map;
}

void ExpectWalkIsSound(const ElementTypeMap& map, ElementPosition start, const Cells& path, int shortest) {
    // A failed ASSERT leaves this function, so an empty path does not reach the call to back()
    // below: the callers' shortest length is at least 1.
    ASSERT_EQ(static_cast<int>(path.size()), shortest) << start.ToString();
    ElementPosition previous = start;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        EXPECT_EQ(map[path[i]], LevelElement::Type::Empty);
        EXPECT_EQ(std::abs(previous.x - path[i].x) + std::abs(previous.y - path[i].y), 1);
        previous = path[i];
    }
    EXPECT_EQ(path.back(), ElementPosition(previous.x, -1));  // straight through row 0
}

TEST(MapUtilsProperty, AvailableExactlyWhenAWalkExistsAndWalksAreShortest) {
    // The fixed seed gives the same boards on each run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 300; ++round) {
        // Widths run from 2 to 9 and heights from 2 to 10, which is 72 sizes, and 300 rounds use
        // each at least four times. Round 83, for example, gives width 5 and height 3.
        ElementTypeMap map = RandomMap(rng, 2 + round % 8, 2 + (round / 8) % 9);
        Reference reference(map);
        Cells available = MapUtils::GetAvailableElementsNew(map);
        for (int x = 0; x < map.Width(); ++x)
            for (int y = 0; y < map.Height(); ++y) {
                ElementPosition cell(x, y);
                if (!LevelElement::IsCharacterElement(map[cell])) continue;
                // A passenger in row 0 needs one step whatever surrounds it. Others start at -1,
                // meaning no way out, and take the smallest distance among the reached neighbours.
                int best = y == 0 ? 1 : -1;
                for (const ElementPosition& n : cell.GetNeighbors())
                    if (y > 0 && map.Contains(n) && reference.At(n) > 0 && (best < 0 || reference.At(n) < best))
                        best = reference.At(n);
                // Counting exactly one also catches a passenger that is listed twice.
                bool listed = std::count(available.begin(), available.end(), cell) == 1;
                EXPECT_EQ(listed, best > 0) << cell.ToString();
                Cells path = MapUtils::CalculateCellPath(x, y, map);
                if (best < 0)
                    EXPECT_TRUE(path.empty());
                else
                    ExpectWalkIsSound(map, cell, path, best);
            }
    }
}

}  // namespace
}  // namespace curbside
