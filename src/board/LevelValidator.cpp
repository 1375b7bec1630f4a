#include "board/LevelValidator.h"

#include "board/JsonFieldReader.h"

#include <fmt/format.h>
#include <map>
#include <set>
#include <utility>

namespace curbside {

namespace {
using Type = LevelElement::Type;
using Cell = std::pair<int, int>;

constexpr const char* LEFT_OUT = "; left out";
constexpr const char* STANDS_IDLE = "; it stands as a blocking cell and releases nothing";

Cell Key(ElementPosition p) {
    return {p.x, p.y};
}

bool OnBoard(const LevelData& level, ElementPosition p) {
    return p.x >= 0 && p.x < level.width && p.y >= 0 && p.y < level.height;
}

std::string OffBoard(const LevelData& level, ElementPosition p) {
    return fmt::format("cell {0} is off the {1} x {2} board", p.ToString(), level.width, level.height);
}

// Keeps, in order, the entries for which keep(index, entry) is true; the index is the one the
// file gave, so that reports name the entry as written.
template <typename T, typename Keep>
void KeepIf(std::vector<T>& list, Keep keep) {
    std::vector<T> kept;
    kept.reserve(list.size());
    // keep sees the entry before it is moved and may edit it, as MendSpawnerData does when it
    // trims a queue.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (keep(i, list[i])) kept.push_back(std::move(list[i]));
    list = std::move(kept);
}

// Taken once before anything is left out and once after, so that MendSpawnerData can tell a
// spawner that never existed from one that was dropped.
std::set<Cell> SpawnerCells(const LevelData& level) {
    std::set<Cell> cells;
    for (const ElementData& cell : level.elementsData)
        if (cell.ElementType() == Type::Spawner) cells.insert(Key(cell.Position()));
    return cells;
}

// Tests both sides before returning, so a board wrong in width and height gets both reports.
void CheckSize(JsonFieldReader& out, const LevelData& level) {
    if (level.width < 1 || level.width > LevelValidator::MAX_BOARD_SIDE)
        out.Error("width", fmt::format("{0} is outside 1 .. {1}", level.width, LevelValidator::MAX_BOARD_SIDE));
    if (level.height < 1 || level.height > LevelValidator::MAX_BOARD_SIDE)
        out.Error("height", fmt::format("{0} is outside 1 .. {1}", level.height, LevelValidator::MAX_BOARD_SIDE));
}

// Of a cell given twice only the later entry stays: the board shows the later one, and the
// earlier would be an object standing under it.
void MendCells(JsonFieldReader& out, LevelData& level) {
    // The index rises, so a later entry overwrites an earlier one and the map ends with the last
    // entry for each cell. With entries 2 and 5 both at the same cell it holds 5: entry 2 is
    // dropped with a warning that names 5, and entry 5 stays.
    std::map<Cell, std::size_t> lastEntry;
    for (std::size_t i = 0; i < level.elementsData.size(); ++i)
        if (OnBoard(level, level.elementsData[i].Position())) lastEntry[Key(level.elementsData[i].Position())] = i;
    KeepIf(level.elementsData, [&](std::size_t i, const ElementData& cell) {
        ElementPosition p = cell.Position();
        std::string where = JsonFieldReader::Index("elementsData", i);
        if (!OnBoard(level, p)) {
            out.Error(where, OffBoard(level, p) + LEFT_OUT);
            return false;
        }
        // Always found, since the first pass stored every cell that is on the board.
        std::size_t later = lastEntry[Key(p)];
        if (later == i) return true;
        out.Warning(where,
                    fmt::format("cell {0} is given again by elementsData[{1}], which is used; this one is left out",
                                p.ToString(), later));
        return false;
    });
}

// A spawner releases nothing without its data or onto a cell off the board, but it still
// stands where it was placed: the board around it was made with that cell blocked, and floor in
// its place would open paths the level never had. Such spawners are returned (their data, if
// any, goes with no report of its own).
std::set<Cell> MendSpawnerCells(JsonFieldReader& out, const LevelData& level) {
    std::set<Cell> idle;
    for (const ElementData& cell : level.elementsData) {
        if (cell.ElementType() != Type::Spawner) continue;
        std::string where = "spawner " + cell.Position().ToString();
        const SpawnerData* data = level.GetExtraData(cell.Position(), Type::Spawner);
        if (!data) {
            out.Error(where, std::string("no spawnerData for this spawner") + STANDS_IDLE);
            continue;
        }
        if (OnBoard(level, data->FrontCell())) continue;
        out.Error(where, fmt::format("its front cell {0} ({1}) is off the board{2}", data->FrontCell().ToString(),
                                     DirectionName(data->SpawnDirection()), STANDS_IDLE));
        idle.insert(Key(cell.Position()));
    }
    return idle;
}

// Serves both the spawner queues and the bus queue; where is the path of the queue in the file.
// The remaining entries keep their order, and a queue may end up empty.
void MendQueue(JsonFieldReader& out, std::vector<Type>& queue, const std::string& where) {
    KeepIf(queue, [&](std::size_t i, Type kind) {
        if (LevelElement::IsCharacterElement(kind)) return true;
        out.Error(JsonFieldReader::Index(where, i),
                  LevelElement::TypeName(kind) + " is not a passenger colour" + LEFT_OUT);
        return false;
    });
}

// authoredSpawners: the spawner cells as the file gave them; idle: those that release nothing.
// Data for a spawner that was left out or stands idle goes without a report of its own; the
// spawner's report says why.
void MendSpawnerData(JsonFieldReader& out, LevelData& level, const std::set<Cell>& authoredSpawners,
                     const std::set<Cell>& idle) {
    std::set<Cell> standing = SpawnerCells(level);
    std::set<Cell> served;
    KeepIf(level.spawnerData, [&](std::size_t i, SpawnerData& data) {
        std::string where = JsonFieldReader::Index("spawnerData", i);
        Cell cell = Key(data.Position());
        if (!authoredSpawners.count(cell)) {
            out.Error(where, fmt::format("no Spawner stands at {0}{1}", data.Position().ToString(), LEFT_OUT));
            return false;
        }
        if (!standing.count(cell) || idle.count(cell)) return false;
        if (!served.insert(cell).second) {
            out.Warning(where, fmt::format("an earlier spawnerData is used for {0}; this one is left out",
                                           data.Position().ToString()));
            return false;
        }
        MendQueue(out, data.spawnQueue, JsonFieldReader::Join(where, "spawnQueue"));
        return true;
    });
}

void MendTutorialSteps(JsonFieldReader& out, LevelData& level) {
    KeepIf(level.tutorialSteps, [&](std::size_t i, const TutorialStep& step) {
        // Only the position is tested; a step that points at an empty cell stays.
        if (OnBoard(level, step.Position())) return true;
        out.Error(JsonFieldReader::Index("tutorialSteps", i), OffBoard(level, step.Position()) + LEFT_OUT);
        return false;
    });
}

// Passengers per colour: those on the board and those the spawners will release.
std::map<Type, int> CountPassengers(const LevelData& level) {
    std::map<Type, int> count;
    for (const ElementData& cell : level.elementsData) {
        if (LevelElement::IsCharacterElement(cell.ElementType())) ++count[cell.ElementType()];
        if (cell.ElementType() != Type::Spawner) continue;
        if (const SpawnerData* data = level.GetExtraData(cell.Position(), Type::Spawner))
            for (Type kind : data->SpawnQueue()) ++count[kind];
    }
    return count;
}

void CheckSeats(JsonFieldReader& out, const LevelData& level) {
    std::map<Type, int> passengers = CountPassengers(level);
    std::map<Type, int> buses;
    for (Type colour : level.busSpawnQueue) {
        ++buses[colour];
        // Adds a colour that has buses but no passengers, and leaves an existing count alone.
        // Without it the loop below would pass over such buses.
        passengers.try_emplace(colour, 0);
    }
    for (const auto& [colour, count] : passengers) {
        // A colour without buses gets 0 here. The match must be exact: 6 passengers fit 2 buses (3
        // * 2 = 6), while 5 or 7 bring the warning, and so does one bus with no passengers (0
        // against 3).
        int seats = LevelValidator::BUS_SEATS * buses[colour];
        if (count == seats) continue;
        out.Warning("busSpawnQueue",
                    fmt::format("level cannot be won: {0} {1} passengers for {2} {1} buses ({3} seats)", count,
                                LevelElement::TypeName(colour), buses[colour], seats));
    }
}
}  // namespace

bool LevelValidator::Validate(LevelData& level, const std::string& fileName, std::vector<LevelIssue>& issues) {
    JsonFieldReader out(fileName, issues);
    CheckSize(out, level);
    if (out.ErrorCount() > 0) return false;
    std::set<Cell> authoredSpawners = SpawnerCells(level);
    MendCells(out, level);
    std::set<Cell> idleSpawners = MendSpawnerCells(out, level);
    MendSpawnerData(out, level, authoredSpawners, idleSpawners);
    MendTutorialSteps(out, level);
    MendQueue(out, level.busSpawnQueue, "busSpawnQueue");
    CheckSeats(out, level);
    return true;
}

}  // namespace curbside
