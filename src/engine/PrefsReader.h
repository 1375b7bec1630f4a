#pragma once
// Reads the text of the preferences file into a flat object. The file is outside input: only
// top-level entries whose value is a number or a text are kept; anything else (nested objects and
// arrays, booleans, nulls) is dropped by name. The text is read as a stream of events, so a deeply
// nested value costs neither a deep tree nor any recursion, at reading or at the next write.
//
// A text that is not one JSON object (a bad byte, a lone surrogate, a number no double holds, a
// file cut short) is salvaged entry by entry: what still reads is kept, and damage costs only the
// entry it falls in. Our own files hold one entry per line, so after damage inside an entry that
// leaves the reader lost, reading picks up again at the next line. Salvaging is one pass.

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
        bool wellFormed = false;                           // the text is one JSON object
        nlohmann::json values = nlohmann::json::object();  // flat: numbers and texts only
        // Entries not kept: of another kind, or (in a salvaged text) unreadable. The first
        // NAMED_DROPS names, as written when the name itself does not read.
        std::vector<std::string> droppedNames;
        std::size_t droppedCount = 0;
    };

    // A well-formed text as it is; any other salvaged.
    static Result Read(std::string_view text);
    // The salvaging reader alone. On a well-formed text it gives what Read gives.
    static Result Salvage(std::string_view text);
    // "a", "b" and 3 more: the names quoted, escaped and shortened, fit for one log line.
    static std::string DescribeDropped(const Result& result);
};

}  // namespace engine
