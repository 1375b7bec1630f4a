#pragma once
// Reads the text of the preferences file into a flat object. The file is outside input: only
// top-level entries whose value is a number or a text are kept; anything else (nested objects and
// arrays, booleans, nulls) is dropped by name. The text is read as a stream of events, so a deeply
// nested value costs neither a deep tree nor any recursion, at reading or at the next write.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefsReader {
public:
    // The names of dropped entries that a result keeps; beyond them only the count grows.
    static constexpr std::size_t NAMED_DROPS = 8;

    struct Result {
        bool valid = false;                                // the text is one JSON object
        nlohmann::json values = nlohmann::json::object();  // flat: numbers and texts only
        std::vector<std::string> droppedNames;             // the first NAMED_DROPS dropped entries
        std::size_t droppedCount = 0;
    };

    static Result Read(std::string_view text);
    // "a", "b" and 3 more: the names quoted, escaped and shortened, fit for one log line.
    static std::string DescribeDropped(const Result& result);
};

}  // namespace engine
