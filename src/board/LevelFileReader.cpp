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

// The fields the record cannot do without; their values decide how cells and rows are read.
void ReadHeader(JsonFieldReader& in, const json& root, LevelData& level) {
    for (auto [key, target] : {std::pair{"width", &level.width}, std::pair{"height", &level.height}}) {
        auto found = root.find(key);
        if (found == root.end())
            in.Error(key, "missing field");
        else
            in.Int(*found, key, *target, 1, LevelValidator::MAX_BOARD_SIDE);
    }
    if (auto f = root.find("coinsReward"); f != root.end())
        in.Int(*f, "coinsReward", level.coinsReward, 0, MAX_COINS_REWARD);
    if (auto f = root.find("useInRandomizer"); f != root.end()) in.Bool(*f, "useInRandomizer", level.useInRandomizer);
    if (auto f = root.find("note"); f != root.end()) in.String(*f, "note", level.note);
}

void ReadElement(JsonFieldReader& in, const json& entry, const std::string& where, LevelData& level) {
    if (!entry.is_object()) {
        in.Error(where, "expected an object");
        return;
    }
    in.WarnUnknownFields(entry, where, {"elementType", "elementPosition", "specialEffectType", "temp"});
    ElementData data;
    int before = in.ErrorCount();
    if (auto f = entry.find("elementType"); f != entry.end())
        in.Kind(*f, JsonFieldReader::Join(where, "elementType"), data.elementType);
    else
        in.Error(JsonFieldReader::Join(where, "elementType"), "missing field");
    if (auto f = entry.find("elementPosition"); f != entry.end())
        in.Position(*f, JsonFieldReader::Join(where, "elementPosition"), data.elementPosition);
    else
        in.Error(JsonFieldReader::Join(where, "elementPosition"), "missing field");
    if (auto f = entry.find("specialEffectType"); f != entry.end())
        in.Effect(*f, JsonFieldReader::Join(where, "specialEffectType"), data.specialEffectType);
    if (auto f = entry.find("temp"); f != entry.end())
        in.Int(*f, JsonFieldReader::Join(where, "temp"), data.temp, INT32_MIN, INT32_MAX);
    if (in.ErrorCount() == before) level.elementsData.push_back(data);
}

void ReadElements(JsonFieldReader& in, const json& root, LevelData& level) {
    const json* list = in.Array(root, "elementsData", "", false, LevelValidator::MAX_CELLS);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i)
        ReadElement(in, (*list)[i], JsonFieldReader::Index("elementsData", i), level);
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

// Rows become cells row by row from row 0, x ascending, empty cells left out.
void ReadGrid(JsonFieldReader& in, const json& grid, LevelData& level) {
    if (!grid.is_array()) {
        in.Error("grid", "expected an array of strings");
        return;
    }
    if (static_cast<int>(grid.size()) != level.height)
        in.Error("grid", fmt::format("{0} rows, but height is {1}", grid.size(), level.height));
    for (std::size_t y = 0; y < grid.size() && y < static_cast<std::size_t>(LevelValidator::MAX_BOARD_SIDE); ++y) {
        std::string where = fmt::format("grid row {0}", y);
        std::string row;
        if (!in.String(grid[y], where, row)) continue;
        if (static_cast<int>(row.size()) != level.width) {
            in.Error(where, fmt::format("{0} characters, but width is {1}", row.size(), level.width));
            if (row.size() > static_cast<std::size_t>(LevelValidator::MAX_BOARD_SIDE)) continue;
        }
        ReadGridRow(in, row, static_cast<int>(y), level);
    }
}

void ReadCells(JsonFieldReader& in, const json& root, LevelData& level) {
    auto grid = root.find("grid");
    bool hasElements = root.contains("elementsData");
    if (grid != root.end() && hasElements)
        in.Error("grid", "give either grid or elementsData, not both");
    else if (grid != root.end())
        ReadGrid(in, *grid, level);
    else if (hasElements)
        ReadElements(in, root, level);
    else
        in.Error("elementsData", "missing field (or a grid)");
}

void ReadSpawner(JsonFieldReader& in, const json& entry, const std::string& where, LevelData& level) {
    if (!entry.is_object()) {
        in.Error(where, "expected an object");
        return;
    }
    in.WarnUnknownFields(entry, where, {"elementPosition", "direction", "spawnQueue"});
    SpawnerData data;
    int before = in.ErrorCount();
    if (auto f = entry.find("elementPosition"); f != entry.end())
        in.Position(*f, JsonFieldReader::Join(where, "elementPosition"), data.elementPosition);
    else
        in.Error(JsonFieldReader::Join(where, "elementPosition"), "missing field");
    if (auto f = entry.find("direction"); f != entry.end())
        in.Side(*f, JsonFieldReader::Join(where, "direction"), data.direction);
    else
        in.Error(JsonFieldReader::Join(where, "direction"), "missing field");
    if (auto f = entry.find("spawnQueue"); f != entry.end())
        in.KindList(*f, JsonFieldReader::Join(where, "spawnQueue"), data.spawnQueue, LevelFileReader::MAX_LIST_LENGTH);
    if (in.ErrorCount() == before) level.spawnerData.push_back(std::move(data));
}

void ReadSpawners(JsonFieldReader& in, const json& root, LevelData& level) {
    const json* list = in.Array(root, "spawnerData", "", false, LevelValidator::MAX_CELLS);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i)
        ReadSpawner(in, (*list)[i], JsonFieldReader::Index("spawnerData", i), level);
}

void ReadTutorialSteps(JsonFieldReader& in, const json& root, LevelData& level) {
    const json* list = in.Array(root, "tutorialSteps", "", false, LevelValidator::MAX_CELLS);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string where = JsonFieldReader::Index("tutorialSteps", i);
        const json& entry = (*list)[i];
        TutorialStep step;
        if (!entry.is_object())
            in.Error(where, "expected an object");
        else if (auto f = entry.find("elementPosition"); f == entry.end())
            in.Error(JsonFieldReader::Join(where, "elementPosition"), "missing field");
        else if (in.Position(*f, JsonFieldReader::Join(where, "elementPosition"), step.elementPosition))
            level.tutorialSteps.push_back(step);
    }
}

void ReadBusQueue(JsonFieldReader& in, const json& root, LevelData& level) {
    // A level without buses still loads; the seat count check then says it cannot be won.
    auto found = root.find("busSpawnQueue");
    if (found != root.end())
        in.KindList(*found, "busSpawnQueue", level.busSpawnQueue, LevelFileReader::MAX_LIST_LENGTH);
}
}  // namespace

bool LevelFileReader::ReadJson(const json& root, const std::string& fileName, LevelData& level,
                               std::vector<LevelIssue>& issues) {
    level = LevelData();
    JsonFieldReader in(fileName, issues);
    if (!root.is_object()) {
        in.Error("", "a level file holds one JSON object");
        return false;
    }
    in.WarnUnknownFields(root, "",
                         {"elementsData", "spawnerData", "tutorialSteps", "busSpawnQueue", "width", "height",
                          "coinsReward", "useInRandomizer", "note", "grid"});
    ReadHeader(in, root, level);
    // Cells can only be placed on a board whose size is known.
    if (in.ErrorCount() > 0) return false;
    ReadCells(in, root, level);
    ReadSpawners(in, root, level);
    ReadTutorialSteps(in, root, level);
    ReadBusQueue(in, root, level);
    if (in.ErrorCount() > 0) return false;
    return LevelValidator::Validate(level, fileName, issues);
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
    if (!ParseJson(text, fileName, root, issues)) return false;
    return ReadJson(root, fileName, level, issues);
}

bool LevelFileReader::ReadFile(const std::filesystem::path& path, LevelData& level, std::vector<LevelIssue>& issues) {
    std::string text;
    if (!ReadFileText(path, text, issues)) return false;
    return ReadText(text, path.string(), level, issues);
}

}  // namespace curbside
