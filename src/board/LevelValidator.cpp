#include "board/LevelValidator.h"

#include "board/JsonFieldReader.h"

#include <fmt/format.h>
#include <map>
#include <set>

namespace curbside {

namespace {
using Type = LevelElement::Type;

bool OnBoard(const LevelData& level, ElementPosition p) {
    return p.x >= 0 && p.x < level.width && p.y >= 0 && p.y < level.height;
}

std::string OffBoard(const LevelData& level, ElementPosition p) {
    return fmt::format("cell {0} is off the {1} x {2} board", p.ToString(), level.width, level.height);
}

void CheckSize(JsonFieldReader& out, const LevelData& level) {
    if (level.width < 1 || level.width > LevelValidator::MAX_BOARD_SIDE)
        out.Error("width", fmt::format("{0} is outside 1 .. {1}", level.width, LevelValidator::MAX_BOARD_SIDE));
    if (level.height < 1 || level.height > LevelValidator::MAX_BOARD_SIDE)
        out.Error("height", fmt::format("{0} is outside 1 .. {1}", level.height, LevelValidator::MAX_BOARD_SIDE));
}

void CheckCells(JsonFieldReader& out, const LevelData& level) {
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < level.elementsData.size(); ++i) {
        ElementPosition p = level.elementsData[i].Position();
        std::string where = JsonFieldReader::Index("elementsData", i);
        if (!OnBoard(level, p))
            out.Error(where, OffBoard(level, p));
        else if (!seen.insert({p.x, p.y}).second)
            out.Warning(where, fmt::format("cell {0} is given twice; the later one is used", p.ToString()));
    }
}

void CheckSpawnerCells(JsonFieldReader& out, const LevelData& level) {
    for (const ElementData& cell : level.elementsData) {
        if (cell.ElementType() != Type::Spawner || !OnBoard(level, cell.Position())) continue;
        std::string where = "spawner " + cell.Position().ToString();
        const SpawnerData* data = level.GetExtraData(cell.Position(), Type::Spawner);
        if (!data)
            out.Error(where, "no spawnerData for this spawner");
        else if (!OnBoard(level, data->FrontCell()))
            out.Error(where, fmt::format("its front cell {0} ({1}) is off the board", data->FrontCell().ToString(),
                                         DirectionName(data->SpawnDirection())));
    }
}

bool IsSpawnerCell(const LevelData& level, ElementPosition p) {
    for (const ElementData& cell : level.elementsData)
        if (cell.ElementType() == Type::Spawner && cell.Position() == p) return true;
    return false;
}

void CheckQueue(JsonFieldReader& out, const std::vector<Type>& queue, const std::string& where) {
    for (std::size_t i = 0; i < queue.size(); ++i)
        if (!LevelElement::IsCharacterElement(queue[i]))
            out.Error(JsonFieldReader::Index(where, i),
                      LevelElement::TypeName(queue[i]) + " is not a passenger colour");
}

void CheckSpawnerData(JsonFieldReader& out, const LevelData& level) {
    for (std::size_t i = 0; i < level.spawnerData.size(); ++i) {
        const SpawnerData& data = level.spawnerData[i];
        std::string where = JsonFieldReader::Index("spawnerData", i);
        CheckQueue(out, data.SpawnQueue(), JsonFieldReader::Join(where, "spawnQueue"));
        if (!IsSpawnerCell(level, data.Position()))
            out.Warning(where, fmt::format("no Spawner stands at {0}; ignored", data.Position().ToString()));
        else if (level.GetExtraData(data.Position(), Type::Spawner) != &data)
            out.Warning(where,
                        fmt::format("an earlier spawnerData is used for {0}; ignored", data.Position().ToString()));
    }
}

void CheckTutorialSteps(JsonFieldReader& out, const LevelData& level) {
    for (std::size_t i = 0; i < level.tutorialSteps.size(); ++i) {
        ElementPosition p = level.tutorialSteps[i].Position();
        if (!OnBoard(level, p)) out.Error(JsonFieldReader::Index("tutorialSteps", i), OffBoard(level, p));
    }
}

// Passengers per colour: those on the board and those the spawners will release.
std::map<Type, int> CountPassengers(const LevelData& level) {
    std::map<Type, int> count;
    for (const ElementData& cell : level.elementsData) {
        if (!OnBoard(level, cell.Position())) continue;
        if (LevelElement::IsCharacterElement(cell.ElementType())) ++count[cell.ElementType()];
        if (cell.ElementType() != Type::Spawner) continue;
        if (const SpawnerData* data = level.GetExtraData(cell.Position(), Type::Spawner))
            for (Type kind : data->SpawnQueue()) ++count[kind];
    }
    return count;
}

void CheckBusQueue(JsonFieldReader& out, const LevelData& level) {
    CheckQueue(out, level.busSpawnQueue, "busSpawnQueue");
    std::map<Type, int> passengers = CountPassengers(level);
    std::map<Type, int> buses;
    for (Type colour : level.busSpawnQueue) {
        ++buses[colour];
        passengers.try_emplace(colour, 0);
    }
    for (const auto& [colour, count] : passengers) {
        int seats = LevelValidator::BUS_SEATS * buses[colour];
        if (count == seats) continue;
        out.Warning("busSpawnQueue",
                    fmt::format("level cannot be won: {0} {1} passengers for {2} {1} buses ({3} seats)", count,
                                LevelElement::TypeName(colour), buses[colour], seats));
    }
}
}  // namespace

bool LevelValidator::Validate(const LevelData& level, const std::string& fileName, std::vector<LevelIssue>& issues) {
    JsonFieldReader out(fileName, issues);
    CheckSize(out, level);
    if (out.ErrorCount() > 0) return false;
    CheckCells(out, level);
    CheckSpawnerCells(out, level);
    CheckSpawnerData(out, level);
    CheckTutorialSteps(out, level);
    CheckBusQueue(out, level);
    return out.ErrorCount() == 0;
}

}  // namespace curbside
