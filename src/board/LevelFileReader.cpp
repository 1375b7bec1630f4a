#include "board/LevelFileReader.h"

#include "board/JsonFieldReader.h"
#include "board/LevelGridLegend.h"
#include "board/LevelValidator.h"
#include "engine/Files.h"

#include <fmt/format.h>
#include <cctype>
#include <nlohmann/json.hpp>

namespace curbside {

namespace {
using nlohmann::json;

constexpr std::int64_t MAX_COINS_REWARD = 1'000'000;

std::string CharText(char c) {
    auto u = static_cast<unsigned char>(c);
    return std::isprint(u) ? fmt::format("'{0}'", c) : fmt::format("\\x{0:02X}", static_cast<unsigned>(u));
}

constexpr bool REQUIRED = true;
constexpr bool OPTIONAL = false;
using Path = const std::string&;

// False when the board size is unusable: it decides where every cell lies. A bad optional
// field keeps its default.
bool ReadHeader(JsonFieldReader& in, const json& root, LevelData& level) {
    const int side = LevelValidator::MAX_BOARD_SIDE;
    bool sized[2] = {false, false};
    in.Member(root, "width", "", REQUIRED,
              [&](const json& v, Path p) { sized[0] = in.Int(v, p, level.width, 1, side); });
    in.Member(root, "height", "", REQUIRED,
              [&](const json& v, Path p) { sized[1] = in.Int(v, p, level.height, 1, side); });
    in.Member(root, "coinsReward", "", OPTIONAL,
              [&](const json& v, Path p) { in.Int(v, p, level.coinsReward, 0, MAX_COINS_REWARD); });
    in.Member(root, "useInRandomizer", "", OPTIONAL,
              [&](const json& v, Path p) { in.Bool(v, p, level.useInRandomizer); });
    in.Member(root, "dockOnly", "", OPTIONAL, [&](const json& v, Path p) { in.Bool(v, p, level.dockOnly); });
    in.Member(root, "note", "", OPTIONAL, [&](const json& v, Path p) { in.String(v, p, level.note); });
    return sized[0] && sized[1];
}

void ReadElement(JsonFieldReader& in, const json& entry, const std::string& where, LevelData& level) {
    if (!entry.is_object()) {
        in.Error(where, "expected an object");
        return;
    }
    in.WarnUnknownFields(entry, where, {"elementType", "elementPosition", "specialEffectType", "temp"});
    ElementData data;
    bool kind = false, placed = false;
    in.Member(entry, "elementType", where, REQUIRED,
              [&](const json& v, Path p) { kind = in.Kind(v, p, data.elementType); });
    in.Member(entry, "elementPosition", where, REQUIRED,
              [&](const json& v, Path p) { placed = in.Position(v, p, data.elementPosition); });
    // A bad effect or scratch value is left out, not the cell: a passenger taken away would
    // leave a bus seat that can never be filled.
    in.Member(entry, "specialEffectType", where, OPTIONAL,
              [&](const json& v, Path p) { in.Effect(v, p, data.specialEffectType); });
    in.Member(entry, "temp", where, OPTIONAL,
              [&](const json& v, Path p) { in.Int(v, p, data.temp, INT32_MIN, INT32_MAX); });
    if (kind && placed) level.elementsData.push_back(data);
}

bool ReadElements(JsonFieldReader& in, const json& root, LevelData& level) {
    const json* list = in.Array(root, "elementsData", "", REQUIRED, LevelValidator::MAX_CELLS);
    if (!list) return false;
    for (std::size_t i = 0; i < list->size(); ++i)
        ReadElement(in, (*list)[i], JsonFieldReader::Index("elementsData", i), level);
    return true;
}

void ReadGridRow(JsonFieldReader& in, const std::string& row, int y, LevelData& level) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
        char c = row[static_cast<std::size_t>(x)];
        std::optional<LevelGridLegend::Cell> cell = LevelGridLegend::FromChar(c);
        if (!cell) {
            in.Error(fmt::format("grid row {0}, column {1}", y, x), "unknown grid character " + CharText(c));
            continue;
        }
        if (cell->type != LevelElement::Type::Empty)
            level.elementsData.emplace_back(cell->type, ElementPosition(x, y), cell->effect);
    }
}

// Rows become cells row by row from row 0, x ascending, empty cells left out. False when the
// grid's shape differs from the board's: then no character's cell is certain. A row that is
// not a string stays empty; the other rows keep their places.
bool ReadGrid(JsonFieldReader& in, const json& grid, LevelData& level) {
    if (!grid.is_array()) {
        in.Error("grid", "expected an array of strings");
        return false;
    }
    bool shaped = static_cast<int>(grid.size()) == level.height;
    if (!shaped) in.Error("grid", fmt::format("{0} rows, but height is {1}", grid.size(), level.height));
    for (std::size_t y = 0; y < grid.size() && y < static_cast<std::size_t>(LevelValidator::MAX_BOARD_SIDE); ++y) {
        std::string where = fmt::format("grid row {0}", y);
        std::string row;
        if (!in.String(grid[y], where, row)) continue;
        if (static_cast<int>(row.size()) != level.width) {
            in.Error(where, fmt::format("{0} characters, but width is {1}", row.size(), level.width));
            shaped = false;
            if (row.size() > static_cast<std::size_t>(LevelValidator::MAX_BOARD_SIDE)) continue;
        }
        ReadGridRow(in, row, static_cast<int>(y), level);
    }
    return shaped;
}

// False when the file gives no board that can be trusted.
bool ReadCells(JsonFieldReader& in, const json& root, LevelData& level) {
    auto grid = root.find("grid");
    bool hasElements = root.contains("elementsData");
    if (grid != root.end() && hasElements) {
        in.Error("grid", "give either grid or elementsData, not both");
        return false;
    }
    if (grid != root.end()) return ReadGrid(in, *grid, level);
    if (hasElements) return ReadElements(in, root, level);
    in.Error("elementsData", "missing field (or a grid)");
    return false;
}

void ReadSpawner(JsonFieldReader& in, const json& entry, const std::string& where, LevelData& level) {
    if (!entry.is_object()) {
        in.Error(where, "expected an object");
        return;
    }
    in.WarnUnknownFields(entry, where, {"elementPosition", "direction", "spawnQueue"});
    SpawnerData data;
    bool placed = false, facing = false;
    in.Member(entry, "elementPosition", where, REQUIRED,
              [&](const json& v, Path p) { placed = in.Position(v, p, data.elementPosition); });
    in.Member(entry, "direction", where, REQUIRED,
              [&](const json& v, Path p) { facing = in.Side(v, p, data.direction); });
    // Only the bad entries of a queue are left out.
    in.Member(entry, "spawnQueue", where, OPTIONAL,
              [&](const json& v, Path p) { in.KindList(v, p, data.spawnQueue, LevelFileReader::MAX_LIST_LENGTH); });
    if (placed && facing) level.spawnerData.push_back(std::move(data));
}

void ReadSpawners(JsonFieldReader& in, const json& root, LevelData& level) {
    const json* list = in.Array(root, "spawnerData", "", false, LevelValidator::MAX_CELLS);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i)
        ReadSpawner(in, (*list)[i], JsonFieldReader::Index("spawnerData", i), level);
}

void ReadTutorialStep(JsonFieldReader& in, const json& entry, const std::string& where, LevelData& level) {
    if (!entry.is_object()) {
        in.Error(where, "expected an object");
        return;
    }
    in.WarnUnknownFields(entry, where, {"elementPosition"});
    in.Member(entry, "elementPosition", where, REQUIRED, [&](const json& v, Path p) {
        TutorialStep step;
        if (in.Position(v, p, step.elementPosition)) level.tutorialSteps.push_back(step);
    });
}

void ReadTutorialSteps(JsonFieldReader& in, const json& root, LevelData& level) {
    const json* list = in.Array(root, "tutorialSteps", "", false, LevelValidator::MAX_CELLS);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i)
        ReadTutorialStep(in, (*list)[i], JsonFieldReader::Index("tutorialSteps", i), level);
}

// A level without buses still loads (the dock-only mode needs none); the seat count check
// says when it cannot be won. Only the bad entries of the queue are left out.
void ReadBusQueue(JsonFieldReader& in, const json& root, LevelData& level) {
    in.Member(root, "busSpawnQueue", "", OPTIONAL,
              [&](const json& v, Path p) { in.KindList(v, p, level.busSpawnQueue, LevelFileReader::MAX_LIST_LENGTH); });
}

// A list over its limit is refused whole: read in part, or dropped with the rest kept, it would
// make a level that starts but can never end (a bus queue cut short strands passengers).
bool WithinLimits(JsonFieldReader& in, const json& root) {
    const int before = in.ErrorCount();
    auto limit = [&](const json& object, const char* key, const std::string& where, std::size_t most) {
        auto found = object.find(key);
        if (found == object.end() || !found->is_array() || found->size() <= most) return;
        in.Error(JsonFieldReader::Join(where, key),
                 fmt::format("more than {0} entries ({1}); the level cannot be played", most, found->size()));
    };
    limit(root, "elementsData", "", LevelValidator::MAX_CELLS);
    limit(root, "spawnerData", "", LevelValidator::MAX_CELLS);
    limit(root, "tutorialSteps", "", LevelValidator::MAX_CELLS);
    limit(root, "busSpawnQueue", "", LevelFileReader::MAX_LIST_LENGTH);
    if (auto spawners = root.find("spawnerData"); spawners != root.end() && spawners->is_array())
        for (std::size_t i = 0; i < spawners->size() && i <= LevelValidator::MAX_CELLS; ++i)
            if ((*spawners)[i].is_object())
                limit((*spawners)[i], "spawnQueue", JsonFieldReader::Index("spawnerData", i),
                      LevelFileReader::MAX_LIST_LENGTH);
    return in.ErrorCount() == before;
}

// False when the file gives no usable board. A bad element does not make the board unusable:
// it is reported and left out, and the rest of the level plays.
bool ReadBoard(const json& root, const std::string& fileName, LevelData& level, std::vector<LevelIssue>& issues) {
    JsonFieldReader in(fileName, issues);
    if (!root.is_object()) {
        in.Error("", "a level file holds one JSON object");
        return false;
    }
    in.WarnUnknownFields(root, "",
                         {"elementsData", "spawnerData", "tutorialSteps", "busSpawnQueue", "width", "height",
                          "coinsReward", "useInRandomizer", "dockOnly", "note", "grid"});
    if (!WithinLimits(in, root)) return false;
    // Cells can only be placed on a board whose size is known.
    if (!ReadHeader(in, root, level)) return false;
    if (!ReadCells(in, root, level)) return false;
    ReadSpawners(in, root, level);
    ReadTutorialSteps(in, root, level);
    ReadBusQueue(in, root, level);
    return LevelValidator::Validate(level, fileName, issues);
}

bool Unplayable(const std::string& fileName, LevelData& level) {
    level = LevelData::Placeholder(fileName);
    return false;
}
}  // namespace

bool LevelFileReader::ReadJson(const json& root, const std::string& fileName, LevelData& level,
                               std::vector<LevelIssue>& issues) {
    level = LevelData();
    level.SetSourceName(fileName);
    if (ReadBoard(root, fileName, level, issues)) return true;
    return Unplayable(fileName, level);
}

bool LevelFileReader::ParseJson(std::string_view text, const std::string& fileName, json& root,
                                std::vector<LevelIssue>& issues) {
    try {
        root = json::parse(text);
        return true;
    } catch (const json::exception& e) {
        // A syntax error (with its byte) or a number out of range; the message without the
        // library's "[json.exception...] " prefix.
        std::string detail = e.what();
        if (auto close = detail.find("] "); close != std::string::npos) detail.erase(0, close + 2);
        const auto* syntax = dynamic_cast<const json::parse_error*>(&e);
        issues.push_back({LevelIssue::Severity::Error, fileName, syntax ? fmt::format("byte {0}", syntax->byte) : "",
                          "not valid JSON: " + detail});
        return false;
    }
}

bool LevelFileReader::ReadFileText(const std::filesystem::path& path, std::string& text,
                                   std::vector<LevelIssue>& issues) {
    std::string error;
    if (engine::Files::ReadAll(path, text, error, MAX_FILE_BYTES)) return true;
    issues.push_back({LevelIssue::Severity::Error, path.string(), "", error});
    return false;
}

bool LevelFileReader::ReadText(std::string_view text, const std::string& fileName, LevelData& level,
                               std::vector<LevelIssue>& issues) {
    json root;
    if (!ParseJson(text, fileName, root, issues)) return Unplayable(fileName, level);
    return ReadJson(root, fileName, level, issues);
}

bool LevelFileReader::ReadFile(const std::filesystem::path& path, LevelData& level, std::vector<LevelIssue>& issues) {
    std::string text;
    if (!ReadFileText(path, text, issues)) return Unplayable(path.string(), level);
    return ReadText(text, path.string(), level, issues);
}

}  // namespace curbside
