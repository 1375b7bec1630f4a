#pragma once
// Which passengers can leave the board now, and which way a passenger walks out. Both answers
// come from the board map alone: only Empty cells can be walked through; the exit lies beyond
// row 0, at row -1 of each column. Stateless: the availability flood keeps only scratch buffers
// of its own thread from call to call.

#include "board/ElementPosition.h"
#include "board/ElementTypeMap.h"

#include <array>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace curbside {

class MapUtils {
public:
    // Neighbour order of the path walk-back and the availability flood: left, back, right,
    // forward. Not the order of ElementPosition::GetNeighbors; the two must stay apart.
    static constexpr std::array<int, 4> OFFSET_X = {-1, 0, 1, 0};
    static constexpr std::array<int, 4> OFFSET_Y = {0, 1, 0, -1};
    static constexpr std::array<ElementPosition, 4> OFFSET = {ElementPosition(-1, 0), ElementPosition(0, 1),
                                                              ElementPosition(1, 0), ElementPosition(0, -1)};

    static constexpr int BLOCKED = -2;
    static constexpr int UNVISITED = -1;

    // Steps from the start cell, indexed [x, y]: BLOCKED, UNVISITED, or the distance (the start
    // cell holds 0 whatever stands there).
    class DistanceGrid {
    public:
        DistanceGrid(const ElementTypeMap& map);
        int Width() const { return width; }
        int Height() const { return height; }
        bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
        int Get(int x, int y) const { return cells[Index(x, y)]; }
        void Set(int x, int y, int value) { cells[Index(x, y)] = value; }

    private:
        std::size_t Index(int x, int y) const {
            return static_cast<std::size_t>(x) * static_cast<std::size_t>(height) + static_cast<std::size_t>(y);
        }
        int width;
        int height;
        std::vector<int> cells;
    };

    // Wave expansion from the start to the nearest row-0 cell (smallest x among equals).
    // targetPosition receives that cell, or (-1, -1) with no result when row 0 is out of reach.
    static std::optional<DistanceGrid> GetPath(int startX, int startY, const ElementTypeMap& elementsMap,
                                               ElementPosition& targetPosition);
    // The walk out in cells: the cells at distance 1 .. d-1 from the start, then the exit point
    // (tx, -1). Empty when the cell has no way out.
    static std::vector<ElementPosition> CalculateCellPath(int startX, int startY, const ElementTypeMap& elementsMap);
    // The same walk as world positions of the loaded level; empty when there is no way out.
    static std::vector<glm::vec3> CalculatePath(int startX, int startY, const ElementTypeMap& elementsMap);
    // Every passenger that can leave now: row 0 by ascending x, then in the order the flood
    // from the free cells of row 0 reaches them.
    static std::vector<ElementPosition> GetAvailableElementsNew(const ElementTypeMap& elementsMap);
    // The same into a list the caller keeps, so that a board in play asks without allocating.
    static void GetAvailableElementsNew(const ElementTypeMap& elementsMap, std::vector<ElementPosition>& available);
    // Whether the cell lies on the level the level controller has loaded.
    static bool ValidatePos(ElementPosition pos);

private:
    static bool ExpandWave(DistanceGrid& grid, int wave, ElementPosition& targetPosition);
    static bool StepBack(const DistanceGrid& grid, ElementPosition& current);
};

}  // namespace curbside
