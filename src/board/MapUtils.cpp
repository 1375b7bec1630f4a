#include "board/MapUtils.h"

#include "board/LevelController.h"

#include <algorithm>

namespace curbside {

namespace {
using Type = LevelElement::Type;

// The order in which a wave hands its value on. The forward neighbour comes last because
// entering row 0 ends the search.
constexpr std::array<int, 4> WAVE_X = {-1, 1, 0, 0};
constexpr std::array<int, 4> WAVE_Y = {0, 0, 1, -1};
constexpr std::size_t WAVE_FORWARD = 3;

// The availability flood: lists in the order the result needs, membership kept as flags over
// the board (column-major, like the map) instead of linear searches of the lists. Its buffers
// are kept from call to call, so a board in play floods without allocating.
struct FloodBuffers {
    std::vector<unsigned char> visited, listed;
    std::vector<ElementPosition> frontier, next;
};

class Flood {
public:
    Flood(const ElementTypeMap& map, FloodBuffers& buffers, std::vector<ElementPosition>& available)
        : available(available),
          map(map),
          visited(buffers.visited),
          listed(buffers.listed),
          frontier(buffers.frontier),
          next(buffers.next) {
        visited.assign(CellCount(map), 0);
        listed.assign(CellCount(map), 0);
        frontier.clear();
        next.clear();
        available.clear();
    }

    void SeedRowZero(ElementPosition cell) {
        Type type = map[cell];
        if (type == Type::Empty)
            Visit(cell, frontier);
        else if (LevelElement::IsCharacterElement(type))
            List(cell);
    }
    // One ring further from row 0; false once nothing is left to reach.
    bool Advance() {
        next.clear();
        for (const ElementPosition& cell : frontier)
            for (const ElementPosition& offset : MapUtils::OFFSET) Reach(cell + offset);
        frontier.swap(next);
        return !frontier.empty();
    }

    std::vector<ElementPosition>& available;

private:
    static std::size_t CellCount(const ElementTypeMap& m) {
        return static_cast<std::size_t>(m.Width()) * static_cast<std::size_t>(m.Height());
    }
    std::size_t Flag(ElementPosition p) const {
        return static_cast<std::size_t>(p.x) * static_cast<std::size_t>(map.Height()) + static_cast<std::size_t>(p.y);
    }
    void Visit(ElementPosition cell, std::vector<ElementPosition>& into) {
        visited[Flag(cell)] = 1;
        into.push_back(cell);
    }
    void List(ElementPosition cell) {
        listed[Flag(cell)] = 1;
        available.push_back(cell);
    }
    void Reach(ElementPosition n) {
        // The map is the loaded level's map, so its own bounds are the level's bounds.
        if (!map.Contains(n)) return;
        Type type = map[n];
        if (type != Type::Empty) {
            if (LevelElement::IsCharacterElement(type) && !listed[Flag(n)]) List(n);
        } else if (!visited[Flag(n)]) {
            Visit(n, next);
        }
    }

    const ElementTypeMap& map;
    std::vector<unsigned char>& visited;
    std::vector<unsigned char>& listed;
    std::vector<ElementPosition>& frontier;
    std::vector<ElementPosition>& next;
};

thread_local FloodBuffers floodBuffers;
}  // namespace

MapUtils::DistanceGrid::DistanceGrid(const ElementTypeMap& map)
    : width(map.Width()),
      height(map.Height()),
      cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) Set(x, y, map.Get(x, y) == Type::Empty ? UNVISITED : BLOCKED);
}

std::optional<MapUtils::DistanceGrid> MapUtils::GetPath(int startX, int startY, const ElementTypeMap& elementsMap,
                                                        ElementPosition& targetPosition) {
    targetPosition = ElementPosition(-1, -1);
    DistanceGrid grid(elementsMap);
    if (!grid.Contains(startX, startY)) return std::nullopt;
    grid.Set(startX, startY, 0);
    const int lastWave = grid.Width() * grid.Height();
    for (int wave = 0; wave <= lastWave; ++wave) {
        bool grew = ExpandWave(grid, wave, targetPosition);
        if (targetPosition.y == 0) return grid;
        // A wave that reached nothing new leaves every later wave with nothing to do.
        if (!grew) break;
    }
    return std::nullopt;
}

// One synchronous wave in column-major order; true when some cell received wave + 1.
bool MapUtils::ExpandWave(DistanceGrid& grid, int wave, ElementPosition& targetPosition) {
    bool grew = false;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (grid.Get(x, y) != wave) continue;
            for (std::size_t k = 0; k < WAVE_X.size(); ++k) {
                int nx = x + WAVE_X[k], ny = y + WAVE_Y[k];
                if (!grid.Contains(nx, ny) || grid.Get(nx, ny) != UNVISITED) continue;
                grid.Set(nx, ny, wave + 1);
                grew = true;
                if (k == WAVE_FORWARD && ny == 0) {
                    targetPosition = ElementPosition(nx, 0);
                    return true;
                }
            }
        }
    }
    return grew;
}

// Moves current to its first neighbour (in OFFSET order) that lies nearer the start.
bool MapUtils::StepBack(const DistanceGrid& grid, ElementPosition& current) {
    int here = grid.Get(current.x, current.y);
    for (const ElementPosition& offset : OFFSET) {
        ElementPosition n = current + offset;
        if (!grid.Contains(n.x, n.y)) continue;
        int value = grid.Get(n.x, n.y);
        if (value >= 0 && value < here) {
            current = n;
            return true;
        }
    }
    return false;
}

std::vector<ElementPosition> MapUtils::CalculateCellPath(int startX, int startY, const ElementTypeMap& elementsMap) {
    if (!elementsMap.Contains(startX, startY)) return {};
    if (startY == 0) return {ElementPosition(startX, -1)};
    ElementPosition target;
    std::optional<DistanceGrid> grid = GetPath(startX, startY, elementsMap, target);
    if (!grid) return {};
    int distance = grid->Get(target.x, target.y);
    std::vector<ElementPosition> path;
    path.reserve(static_cast<std::size_t>(distance));
    path.emplace_back(target.x, -1);
    ElementPosition current = target;
    for (int step = 1; step < distance; ++step) {
        if (!StepBack(*grid, current)) return {};  // cannot happen on a grid built by GetPath
        path.push_back(current);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<glm::vec3> MapUtils::CalculatePath(int startX, int startY, const ElementTypeMap& elementsMap) {
    std::vector<ElementPosition> cells = CalculateCellPath(startX, startY, elementsMap);
    std::vector<glm::vec3> points;
    points.reserve(cells.size());
    for (const ElementPosition& cell : cells) points.push_back(LevelController::GetPosition(cell));
    return points;
}

std::vector<ElementPosition> MapUtils::GetAvailableElementsNew(const ElementTypeMap& elementsMap) {
    std::vector<ElementPosition> available;
    GetAvailableElementsNew(elementsMap, available);
    return available;
}

void MapUtils::GetAvailableElementsNew(const ElementTypeMap& elementsMap, std::vector<ElementPosition>& available) {
    Flood flood(elementsMap, floodBuffers, available);
    for (int x = 0; x < elementsMap.Width() && elementsMap.Height() > 0; ++x) flood.SeedRowZero(ElementPosition(x, 0));
    while (flood.Advance()) {
    }
}

bool MapUtils::ValidatePos(ElementPosition pos) {
    const LevelData* level = LevelController::LoadedStageData();
    return level && pos.x >= 0 && pos.x < level->width && pos.y >= 0 && pos.y < level->height;
}

}  // namespace curbside
