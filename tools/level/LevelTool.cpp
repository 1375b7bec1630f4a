/*
 * Runs one command on level files and turns the outcome into an exit code. Run picks the command
 * by name and argument count. Paths and Show load a single level through ReadLevel, which sends
 * issues to err and refuses a level with any error, then print to out. Check gives each file to
 * CheckFile, which also accepts databases and prints issues to out, as they are its result.
 */
#include "LevelTool.h"

#include "board/ElementTypeMap.h"
#include "board/LevelDatabaseLoader.h"
#include "board/LevelFileReader.h"
#include "board/LevelGridLegend.h"
#include "board/LevelSoftLockCheck.h"
#include "board/MapUtils.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace leveltool {

using namespace curbside;

namespace {
// The live map a level starts with: the cells in authored order, a later cell over an earlier.
ElementTypeMap BuildMap(const LevelData& level) {
    ElementTypeMap map(level.Width(), level.Height());
    // Cells outside the board are passed over, so the map is never indexed out of range.
    for (const ElementData& cell : level.ElementsData())
        if (map.Contains(cell.Position())) map[cell.Position()] = cell.ElementType();
    return map;
}

void PrintIssues(const std::vector<LevelIssue>& issues, std::ostream& out) {
    for (const LevelIssue& issue : issues) out << issue.ToString() << '\n';
}

void PrintPath(ElementPosition cell, const std::vector<ElementPosition>& path, std::ostream& out) {
    out << cell.ToString() << " ->";
    for (const ElementPosition& step : path) out << ' ' << step.ToString();
    out << '\n';
}

std::string KindList(const std::vector<LevelElement::Type>& kinds) {
    std::string text;
    for (LevelElement::Type kind : kinds) {
        if (!text.empty()) text += ' ';
        text += LevelElement::TypeName(kind);
    }
    return text.empty() ? "(none)" : text;
}

std::vector<std::string> DrawRows(const LevelData& level) {
    // Indexed by y, then x, with row 0 first; Show prints it right under the exit.
    std::vector<std::string> rows(static_cast<std::size_t>(level.Height()),
                                  std::string(static_cast<std::size_t>(level.Width()), LevelGridLegend::EMPTY_CHAR));
    for (const ElementData& cell : level.ElementsData()) {
        ElementPosition p = cell.Position();
        if (p.x < 0 || p.x >= level.Width() || p.y < 0 || p.y >= level.Height()) continue;
        rows[static_cast<std::size_t>(p.y)][static_cast<std::size_t>(p.x)] =
            LevelGridLegend::ToChar(cell.ElementType(), cell.EffectType());
    }
    return rows;
}
}  // namespace

// The argument count is part of the match: "paths" with two files falls through to the usage text
// and 2.
int LevelTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[0] == "paths") return Paths(args[1], out, err);
    if (args.size() >= 2 && args[0] == "check") return Check({args.begin() + 1, args.end()}, out);
    if (args.size() == 2 && args[0] == "show") return Show(args[1], out, err);
    Usage(err);
    return 2;
}

void LevelTool::Usage(std::ostream& err) {
    err << "usage: curbside-level paths FILE\n"
           "       curbside-level check FILE...\n"
           "       curbside-level show FILE\n";
}

// Stricter than the game, which would play the level with its bad elements left out: a
// designer is to see and mend them.
bool LevelTool::ReadLevel(const std::string& file, LevelData& level, std::ostream& err) {
    std::vector<LevelIssue> issues;
    bool playable = LevelFileReader::ReadFile(file, level, issues);
    // Printed whether or not the level is accepted, so lesser issues show as well.
    PrintIssues(issues, err);
    // A level can be playable and still have errors, so both are tested.
    return playable && !LevelIssue::HasError(issues);
}

int LevelTool::Paths(const std::string& file, std::ostream& out, std::ostream& err) {
    LevelData level;
    if (!ReadLevel(file, level, err)) return 1;
    ElementTypeMap map = BuildMap(level);
    // Walks are worked out on the starting map, which is not changed between passengers: each line
    // tells what is possible as the first move.
    std::vector<ElementPosition> available = MapUtils::GetAvailableElementsNew(map);
    for (const ElementPosition& cell : available)
        PrintPath(cell, MapUtils::CalculateCellPath(cell.x, cell.y, map), out);
    for (int y = 0; y < map.Height(); ++y)
        for (int x = 0; x < map.Width(); ++x) {
            ElementPosition cell(x, y);
            bool listed = std::find(available.begin(), available.end(), cell) != available.end();
            // Character cells missing from the available list. A blocked passenger is a finding,
            // not a failure, so the exit code stays 0.
            if (!listed && LevelElement::IsCharacterElement(map[cell])) out << cell.ToString() << " blocked\n";
        }
    return 0;
}

bool LevelTool::CheckFile(const std::string& file, std::ostream& out) {
    std::vector<LevelIssue> issues;
    std::string text;
    nlohmann::json root;
    // Stops at the first step that fails; neither branch below then runs, and the issues gathered
    // so far decide the result.
    bool ok = LevelFileReader::ReadFileText(file, text, issues) && LevelFileReader::ParseJson(text, file, root, issues);
    if (ok && LevelDatabaseLoader::LooksLikeDatabase(root)) {
        LevelDatabase database;
        // The verdict comes from the issues, not from what this call returns.
        LevelDatabaseLoader::LoadJson(root, file, database, issues);
    } else if (ok) {
        LevelData level;
        // The soft-lock check runs only on a level that could be read.
        if (LevelFileReader::ReadJson(root, file, level, issues)) LevelSoftLockCheck::Check(level, file, issues);
    }
    PrintIssues(issues, out);
    // Any error fails, also one the game would get past by leaving an element out.
    ok = !LevelIssue::HasError(issues);
    if (ok) out << file << ": ok\n";
    return ok;
}

int LevelTool::Check(const std::vector<std::string>& files, std::ostream& out) {
    bool allOk = true;
    // CheckFile stands first so that it runs for every file; with allOk in front, && would skip
    // the files after the first failure.
    for (const std::string& file : files) allOk = CheckFile(file, out) && allOk;
    return allOk ? 0 : 1;
}

int LevelTool::Show(const std::string& file, std::ostream& out, std::ostream& err) {
    LevelData level;
    if (!ReadLevel(file, level, err)) return 1;
    out << file << ": " << level.Width() << " x " << level.Height() << ", " << level.CoinsReward() << " coins"
        << (level.UseInRandomizer() ? "" : ", not drawn at random") << '\n';
    if (!level.note.empty()) out << "note: " << level.note << '\n';
    out << "exit\n";
    std::vector<std::string> rows = DrawRows(level);
    // The row's y follows it, to match the positions printed elsewhere.
    for (std::size_t y = 0; y < rows.size(); ++y) out << rows[y] << "  " << y << '\n';
    out << "bus queue: " << KindList(level.BusSpawnQueue()) << '\n';
    for (const SpawnerData& spawner : level.SpawnersData())
        out << "spawner " << spawner.Position().ToString() << ' ' << DirectionName(spawner.SpawnDirection()) << ": "
            << KindList(spawner.SpawnQueue()) << '\n';
    return 0;
}

}  // namespace leveltool
