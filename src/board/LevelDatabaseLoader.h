#pragma once
// Fills the level database from content: database.json lists the level files in play order
// (plain file names in the same folder) and the element kinds. Every listed file keeps its
// place in the list, so that a stored level number always names the same board: a level with
// bad elements loads without them, and a file that cannot be played at all (or a name that may
// not be read) is reported and held by an unplayable placeholder. Kinds that a level uses but
// the database gives no template for are reported too.

#include "board/LevelDatabase.h"
#include "board/LevelIssue.h"

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace curbside {

class LevelDatabaseLoader {
public:
    static constexpr const char* DATABASE_FILE_NAME = "database.json";
    static constexpr const char* LEVELS_FOLDER = "levels";
    static constexpr std::size_t MAX_LEVELS = 10000;
    static constexpr std::size_t MAX_FILE_NAME = 128;

    // content/levels/database.json of the content folder.
    static std::filesystem::path DefaultPath();
    // True when at least one playable level was loaded (placeholders do not count).
    static bool Load(const std::filesystem::path& databaseFile, LevelDatabase& database,
                     std::vector<LevelIssue>& issues);
    static bool LoadJson(const nlohmann::json& root, const std::filesystem::path& databaseFile, LevelDatabase& database,
                         std::vector<LevelIssue>& issues);
    // A database names its levels; a level file has a board instead.
    static bool LooksLikeDatabase(const nlohmann::json& root);
    // Only a plain "name.json" in the levels folder may be named: no folders, no "..", no
    // hidden files, so that a database cannot make the game read files elsewhere.
    static bool IsSafeLevelFileName(std::string_view name);
};

}  // namespace curbside
