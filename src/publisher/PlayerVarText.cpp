/*
 * Turns variables into stored pieces and back. Piece asks NeedsEscape whether the plain form could
 * be misread, and only then writes the tagged form through Escape; ReadPiece splits at the name
 * separator and tells the two forms apart by their number of parts, two or three. Nothing here
 * keeps state, and the views Split returns point into the caller's text, which must outlive them.
 */
#include "publisher/PlayerVarText.h"

#include <charconv>

namespace curbside {

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::vector<std::string_view> PlayerVarText::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The separator must not be empty: start would then never advance and the loop would not end.
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::optional<std::int32_t> PlayerVarText::ParseInt(std::string_view text) {
    // from_chars takes a minus but no plus, so the plus is removed here; the digit check then
    // keeps "+-5" from reading as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12x" stops with ptr before end and 2147483648 sets ec, so both are refused; so is an empty
    // text.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A name may not hold either separator's character at all (the piece is cut at the first
// "::"); a value may hold single ':' and '|' but must not end where "||" would take its '|'.
bool PlayerVarText::NeedsEscape(std::string_view name, std::string_view value) {
    if (name.find_first_of(":|") != std::string_view::npos) return true;
    // A value "a|" followed by "||" and "b" would give "a|||b", which splits into "a" and "|b".
    return Contains(value, NAME_SEPARATOR) || Contains(value, VAR_SEPARATOR) || (!value.empty() && value.back() == '|');
}

std::string PlayerVarText::Piece(std::string_view name, std::string_view value) {
    std::string piece;
    if (NeedsEscape(name, value)) {
        piece.append(ESCAPED_TAG).append(NAME_SEPARATOR).append(Escape(name));
        piece.append(NAME_SEPARATOR).append(Escape(value));
    } else {
        piece.append(name).append(NAME_SEPARATOR).append(value);
    }
    return piece;
}

std::optional<PlayerVarText::Entry> PlayerVarText::ReadPiece(std::string_view piece) {
    if (piece.empty()) return std::nullopt;
    std::vector<std::string_view> parts = Split(piece, NAME_SEPARATOR);
    // Two parts are taken literally, with no decoding, so a '%' in a plain name or value stays as
    // it is.
    if (parts.size() == 2) return Entry{std::string(parts[0]), std::string(parts[1])};
    if (parts.size() != 3 || parts[0] != ESCAPED_TAG) return std::nullopt;
    std::optional<std::string> name = Unescape(parts[1]);
    std::optional<std::string> value = Unescape(parts[2]);
    if (!name || !value) return std::nullopt;
    return Entry{std::move(*name), std::move(*value)};
}

std::string PlayerVarText::Escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // '%' is encoded too, or a literal "%3A" in the text would be read back as ':'. A ':' is
        // 0x3A and comes out as "%3A".
        if (c == '%' || c == ':' || c == '|') {
            auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> PlayerVarText::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A code needs two characters after the '%': in "ab%3" i is 2 and i + 2 equals the size 4,
        // so the text is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = HexDigit(text[i + 1]);
        int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

}  // namespace curbside
