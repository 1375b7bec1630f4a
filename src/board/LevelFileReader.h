#pragma once
// Reads a level file (JSON, the record's field names; kinds, effects and directions by name or
// number) into a LevelData and validates it. A hand-drawn level may give its cells as a `grid`
// of `height` strings of `width` characters instead of `elementsData`, row 0 first.
// Nothing is thrown: every problem becomes a LevelIssue naming the file and the place.
// A bad element (a cell, a spawner record, a tutorial step, a queue entry, an optional field)
// is reported and left out, and the rest of the level plays. Only a file that gives no usable
// board (unreadable, not JSON, not an object, no valid width and height, cells missing, a grid
// whose shape is not the board's) is unplayable: it is read as a placeholder record.

#include "board/LevelData.h"
#include "board/LevelIssue.h"

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace curbside {

class LevelFileReader {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 1u << 20;
    // Keeps a hostile file from asking for huge queues or lists.
    static constexpr std::size_t MAX_LIST_LENGTH = 4096;

    // Each returns true when the level is playable, possibly with bad elements left out (the
    // errors name them). Otherwise the record is a placeholder (IsPlayable() false). Either
    // way its source name is the file name given.
    static bool ReadFile(const std::filesystem::path& path, LevelData& level, std::vector<LevelIssue>& issues);
    static bool ReadText(std::string_view text, const std::string& fileName, LevelData& level,
                         std::vector<LevelIssue>& issues);
    static bool ReadJson(const nlohmann::json& root, const std::string& fileName, LevelData& level,
                         std::vector<LevelIssue>& issues);
    // Parses JSON text; on failure adds an error naming the file and the position.
    static bool ParseJson(std::string_view text, const std::string& fileName, nlohmann::json& root,
                          std::vector<LevelIssue>& issues);
    static bool ReadFileText(const std::filesystem::path& path, std::string& text, std::vector<LevelIssue>& issues);
};

}  // namespace curbside
