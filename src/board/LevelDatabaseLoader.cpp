/*
 * Reads the database file into a LevelDatabase and reports what it finds as issues instead of
 * throwing for bad content. Load gets the text and parses it, then LoadJson reads the element
 * kinds, then the levels, and finally compares the two. Level files are found beside the database
 * file. One bad entry does not stop the rest; success depends only on whether some level is
 * playable.
 */
#include "board/LevelDatabaseLoader.h"

#include "board/JsonFieldReader.h"
#include "board/LevelFileReader.h"
#include "engine/Files.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

namespace curbside {

namespace {
using nlohmann::json;

// A kind without a template name takes its enumeration name ("Block_Red").
void ReadLevelElement(JsonFieldReader& in, const json& entry, const std::string& where, LevelDatabase& database) {
    if (!entry.is_object()) {
        in.Error(where, "expected an object");
        return;
    }
    in.WarnUnknownFields(entry, where, {"elementType", "prefab"});
    auto type = entry.find("elementType");
    LevelElement::Type kind = LevelElement::Type::Empty;
    if (type == entry.end()) {
        in.Error(JsonFieldReader::Join(where, "elementType"), "missing field");
        return;
    }
    if (!in.Kind(*type, JsonFieldReader::Join(where, "elementType"), kind)) return;
    std::string prefab = LevelElement::TypeName(kind);
    auto name = entry.find("prefab");
    // The enumeration name serves only when the field is absent. A prefab that is present but
    // cannot be read as a string drops the whole entry.
    if (name != entry.end() && !in.String(*name, JsonFieldReader::Join(where, "prefab"), prefab)) return;
    database.levelElements.emplace_back(kind, prefab);
}

void ReadLevelElements(JsonFieldReader& in, const json& root, LevelDatabase& database) {
    // The list is optional: without it the levels still load, and each kind they use is then
    // reported by WarnKindsWithoutTemplate.
    const json* list = in.Array(root, "levelElements", "", false, LevelDatabaseLoader::MAX_LEVELS);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i)
        ReadLevelElement(in, (*list)[i], JsonFieldReader::Index("levelElements", i), database);
}

// A name the database gives may be anything: kept short and printable for log lines.
std::string PrintableName(std::string_view name) {
    std::string text(name.substr(0, LevelDatabaseLoader::MAX_FILE_NAME));
    // The cast matters: std::isprint is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    for (char& c : text)
        if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
    // Tests the full name, since text is already cut. A name of 130 characters shows its first 128
    // and then "...".
    return name.size() > LevelDatabaseLoader::MAX_FILE_NAME ? text + "..." : text;
}

// A level that cannot be played still takes its place in the list, so that the level numbers
// stored in a save keep naming the same boards.
void KeepPlace(JsonFieldReader& in, const std::string& where, const std::string& reason, std::string sourceName,
               LevelDatabase& database) {
    in.Error(where, reason + "; an unplayable placeholder keeps its place");
    database.levels.push_back(LevelData::Placeholder(std::move(sourceName)));
}

// Every path through here adds exactly one level, by KeepPlace or by the push at the end. Entry i
// of the file therefore becomes levels[i], which saved level numbers rely on. A new early return
// has to keep this.
void ReadLevel(JsonFieldReader& in, const std::filesystem::path& folder, const json& entry, const std::string& where,
               LevelDatabase& database, std::vector<LevelIssue>& issues) {
    // There is no file name to show here, so the entry's position in the database also serves as
    // the source name.
    if (!entry.is_string()) return KeepPlace(in, where, "expected a file name", where, database);
    std::string name = entry.get<std::string>();
    // Must come before the name is joined to the folder: with std::filesystem, joining an absolute
    // path discards the folder on the left.
    if (!LevelDatabaseLoader::IsSafeLevelFileName(name)) {
        std::string shown = PrintableName(name);
        return KeepPlace(in, where, fmt::format("\"{0}\" is not a plain .json file name of this folder", shown), shown,
                         database);
    }
    LevelData level;
    bool playable = LevelFileReader::ReadFile(folder / name, level, issues);
    if (!playable) return KeepPlace(in, where, fmt::format("\"{0}\" cannot be played", name), name, database);
    // ReadFile has stored the full path as the source name; the plain name replaces it, so that
    // loaded levels and placeholders are listed alike.
    level.SetSourceName(name);
    database.levels.push_back(std::move(level));
}

void ReadLevels(JsonFieldReader& in, const json& root, const std::filesystem::path& databaseFile,
                LevelDatabase& database, std::vector<LevelIssue>& issues) {
    const json* list = in.Array(root, "levels", "", true, LevelDatabaseLoader::MAX_LEVELS);
    if (!list) return;
    std::filesystem::path folder = databaseFile.parent_path();
    for (std::size_t i = 0; i < list->size(); ++i)
        ReadLevel(in, folder, (*list)[i], JsonFieldReader::Index("levels", i), database, issues);
}

// Such cells still stand on the board, but show nothing and cannot be tapped.
void WarnKindsWithoutTemplate(JsonFieldReader& in, const LevelDatabase& database) {
    std::set<LevelElement::Type> registered;
    for (const LevelElement& element : database.LevelElements()) registered.insert(element.ElementType());
    for (std::size_t i = 0; i < database.Levels().size(); ++i) {
        const LevelData& level = database.Levels()[i];
        // Collected per level, so a kind used by twenty cells is reported once for that level, and
        // once more for the next level that uses it. Placeholders have no cells or spawners and
        // add nothing.
        std::set<LevelElement::Type> missing;
        auto note = [&](LevelElement::Type kind) {
            if (kind != LevelElement::Type::Empty && !registered.count(kind)) missing.insert(kind);
        };
        for (const ElementData& cell : level.ElementsData()) note(cell.ElementType());
        // Queued kinds count as well: they may appear in no cell of the level, yet need a template
        // once they are spawned.
        for (const SpawnerData& spawner : level.SpawnersData())
            for (LevelElement::Type kind : spawner.SpawnQueue()) note(kind);
        for (LevelElement::Type kind : missing)
            in.Warning(JsonFieldReader::Index("levels", i),
                       fmt::format("{0} uses {1}, which has no entry in levelElements; its elements get no object",
                                   level.SourceName(), LevelElement::TypeName(kind)));
    }
}
}  // namespace

std::filesystem::path LevelDatabaseLoader::DefaultPath() {
    return engine::ContentFolder::Path() / LEVELS_FOLDER / DATABASE_FILE_NAME;
}

bool LevelDatabaseLoader::IsSafeLevelFileName(std::string_view name) {
    constexpr std::string_view SUFFIX = ".json";
    // The name needs something before the suffix: ".json" (5 characters) is refused and "a.json"
    // passes. 128 characters are still accepted, 129 are not.
    if (name.size() <= SUFFIX.size() || name.size() > MAX_FILE_NAME) return false;
    if (name.front() == '.' || !name.ends_with(SUFFIX)) return false;
    // Explicit ranges keep the answer independent of the locale, unlike std::isalnum. Slashes,
    // backslashes, colons and spaces are all refused, so dots inside a name such as "a..json"
    // cannot lead to another folder.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

bool LevelDatabaseLoader::LooksLikeDatabase(const json& root) {
    return root.is_object() && root.contains("levels");
}

bool LevelDatabaseLoader::LoadJson(const json& root, const std::filesystem::path& databaseFile, LevelDatabase& database,
                                   std::vector<LevelIssue>& issues) {
    // Replaces whatever was loaded before, so level references and spawner pointers taken from the
    // old contents are no longer valid.
    database = LevelDatabase();
    JsonFieldReader in(databaseFile.string(), issues);
    if (!root.is_object()) {
        in.Error("", "the level database holds one JSON object");
        return false;
    }
    in.WarnUnknownFields(root, "", {"levels", "levelElements"});
    ReadLevelElements(in, root, database);
    ReadLevels(in, root, databaseFile, database, issues);
    // Needs both lists complete: run before ReadLevels it would find no cells to check.
    WarnKindsWithoutTemplate(in, database);
    if (!database.HasPlayableLevel()) in.Error("levels", "no playable level");
    // On false the database may still hold placeholders and element kinds, so a failed load does
    // not mean an empty list.
    return database.HasPlayableLevel();
}

bool LevelDatabaseLoader::Load(const std::filesystem::path& databaseFile, LevelDatabase& database,
                               std::vector<LevelIssue>& issues) {
    // Cleared here as well because the two early returns below come before LoadJson; otherwise an
    // unreadable file would leave the earlier levels in place.
    database = LevelDatabase();
    std::string text;
    json root;
    if (!LevelFileReader::ReadFileText(databaseFile, text, issues)) return false;
    if (!LevelFileReader::ParseJson(text, databaseFile.string(), root, issues)) return false;
    return LoadJson(root, databaseFile, database, issues);
}

}  // namespace curbside
