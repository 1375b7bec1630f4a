#pragma once
// The text conventions of the publisher's variables: "t"/"f" for booleans, decimal for integers,
// name::value pieces joined by "||". A name or value that the plain piece would not give back
// (it holds a separator, or sits against one) is written as a tagged piece instead,
// "%::name::value" with '%', ':' and '|' percent-encoded. Plain pieces are read exactly as they
// always were, and a reader that only knows plain pieces drops a tagged one (it has three parts)
// rather than misreading it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curbside {

class PlayerVarText {
public:
    static constexpr std::string_view TRUE_TEXT = "t";
    static constexpr std::string_view FALSE_TEXT = "f";
    static constexpr std::string_view NAME_SEPARATOR = "::";
    static constexpr std::string_view VAR_SEPARATOR = "||";
    static constexpr std::string_view ESCAPED_TAG = "%";

    struct Entry {
        std::string name;
        std::string value;
    };

    // Every piece between separators, empty ones included, found left to right.
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
    // A decimal 32-bit integer with an optional sign and nothing else.
    static std::optional<std::int32_t> ParseInt(std::string_view text);

    static bool NeedsEscape(std::string_view name, std::string_view value);
    // The stored piece of one variable: plain when it reads back as it is, tagged otherwise.
    static std::string Piece(std::string_view name, std::string_view value);
    // The entry a piece holds; none for an empty, malformed or badly encoded piece.
    static std::optional<Entry> ReadPiece(std::string_view piece);

    static std::string Escape(std::string_view text);
    static std::optional<std::string> Unescape(std::string_view text);
};

}  // namespace curbside
