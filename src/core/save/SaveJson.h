#pragma once
// The JSON side of a save record: stored texts are outside input, so they are checked before
// nlohmann parses them, and a text that does not read gives a fresh record and one log line.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace curbside {

class SaveJson {
public:
    // Deeper nesting than any record of ours needs is refused before parsing.
    static constexpr int MAX_DEPTH = 64;

    // False (and a log line naming the hash) when the text is null, too deep or not JSON.
    static bool Parse(const std::optional<std::string>& json, std::int32_t hash, nlohmann::json& out);
    static void LogUnreadable(std::int32_t hash, std::string_view reason);
    // Compact text; invalid UTF-8 in a string member is replaced rather than thrown.
    static void Dump(const nlohmann::ordered_json& j, std::string& out);
    static void Dump(const nlohmann::json& j, std::string& out);
    // Bracket depth outside strings; stops counting past limit.
    static int NestingDepth(std::string_view text, int limit);
};

}  // namespace curbside
