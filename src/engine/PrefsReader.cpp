#include "engine/PrefsReader.h"

#include <fmt/format.h>

namespace engine {

namespace {

using json = nlohmann::json;

constexpr std::size_t SHOWN_NAME_BYTES = 40;

// Both readers record entries alike, so that a well-formed text salvages to what strict reading
// gives.
void KeepEntry(PrefsReader::Result& result, const std::string& name, json value) {
    result.values[name] = std::move(value);
}
void DropEntry(PrefsReader::Result& result, const std::string& name) {
    result.values.erase(name);  // a later entry of the same name replaces an earlier one
    if (result.droppedNames.size() < PrefsReader::NAMED_DROPS) result.droppedNames.push_back(name);
    ++result.droppedCount;
}

// Depth 0 is outside the root, 1 inside the root object, more inside a nested value.
class FlatHandler final : public nlohmann::json_sax<json> {
public:
    explicit FlatHandler(PrefsReader::Result& into) : result(into) {}

    bool null() override { return Drop(); }
    bool boolean(bool) override { return Drop(); }
    bool number_integer(number_integer_t v) override { return Keep(v); }
    bool number_unsigned(number_unsigned_t v) override { return Keep(v); }
    bool number_float(number_float_t v, const string_t&) override { return Keep(v); }
    bool string(string_t& v) override { return Keep(std::move(v)); }
    bool binary(binary_t&) override { return Drop(); }
    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override { return depth == 0 ? false : Open(); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        if (depth == 1) currentKey = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool Finished() const { return depth == 0 && sawRoot; }

private:
    template <typename T>
    bool Keep(T value) {
        if (depth == 0) return false;  // a root that is not an object
        if (depth == 1) KeepEntry(result, currentKey, json(std::move(value)));
        return true;
    }
    bool Drop() {
        if (depth == 0) return false;
        if (depth == 1) DropEntry(result, currentKey);
        return true;
    }
    bool Open() {
        if (depth == 0) {
            if (sawRoot) return false;
            sawRoot = true;
        } else if (depth == 1) {
            DropEntry(result, currentKey);
        }
        ++depth;
        return true;
    }
    bool Close() {
        --depth;
        return true;
    }
    PrefsReader::Result& result;
    std::size_t depth = 0;
    bool sawRoot = false;
    std::string currentKey;
};

// One forward pass over a text that strict reading refused. Every step moves on by at least one
// byte, values nest without recursion, and each piece handed to nlohmann is one string or number
// token, so the work stays linear in the text.
class Salvager {
public:
    Salvager(std::string_view text, PrefsReader::Result& into) : text(text), result(into) {}

    void Run() {
        if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a byte order mark, as the strict reader allows
        // Between entries anything but the quote that opens the next one is passed over a byte at a
        // time: the braces and separators of a good text, and whatever damage put there.
        while (pos < text.size()) {
            if (text[pos] == '"')
                Entry();
            else
                ++pos;
        }
    }

private:
    struct Piece {
        bool closed = false;  // ended by its closing quote, not by a raw line end or the text's end
        std::size_t begin = 0, end = 0;
    };

    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool IsNumberByte(char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    }

    void SkipSpace() {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
    }
    void NextLine() {
        std::size_t newline = text.find('\n', pos);
        pos = newline == std::string_view::npos ? text.size() : newline + 1;
    }

    // From an opening quote to its closing one. A raw line end cannot be inside a JSON string and
    // our writer never puts one there, so it ends a string that lost its closing quote: the damage
    // stays on its line.
    Piece ScanString() {
        Piece piece;
        piece.begin = pos;
        std::size_t i = pos + 1;
        while (i < text.size()) {
            char c = text[i];
            if (c == '"') {
                piece.closed = true;
                ++i;
                break;
            }
            if (c == '\n') break;
            i += c == '\\' && i + 1 < text.size() && text[i + 1] != '\n' ? 2 : 1;
        }
        piece.end = pos = i;
        return piece;
    }

    // The text of a closed string, if it is a valid JSON string (escapes, UTF-8, surrogate pairs).
    bool Decode(const Piece& piece, std::string& out) const {
        if (!piece.closed) return false;
        json parsed = json::parse(text.substr(piece.begin, piece.end - piece.begin), nullptr, false);
        if (!parsed.is_string()) return false;
        out = parsed.get_ref<const std::string&>();
        return true;
    }

    void Entry() {
        Piece keyPiece = ScanString();
        if (!keyPiece.closed) return;  // the line holds no entry that can be named
        std::string name;
        bool nameReads = Decode(keyPiece, name);
        if (!nameReads) name = std::string(text.substr(keyPiece.begin + 1, keyPiece.end - keyPiece.begin - 2));
        SkipSpace();
        if (pos >= text.size() || text[pos] != ':') {
            DropEntry(result, name);
            NextLine();
            return;
        }
        ++pos;
        SkipSpace();
        json value;
        bool kept = pos < text.size() && Value(value) && EndsEntry();
        if (kept && nameReads)
            KeepEntry(result, name, std::move(value));
        else
            DropEntry(result, name);
    }

    // A value is trusted only where a good text could go on after it: a byte spoiled into a quote
    // or a line end can end a text or a number early and leave a value that reads but is cut.
    // After a line end anything may follow (a spoiled closing brace), except more of a number.
    bool EndsEntry() const {
        std::size_t next = pos;
        while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) ++next;
        if (next >= text.size() || text[next] == ',' || text[next] == '}') return true;
        if (text[next] != '\n' && text[next] != '\r') return false;
        while (next < text.size() && IsSpace(text[next])) ++next;
        return next >= text.size() || !IsNumberByte(text[next]);
    }

    // Reads the value at pos and moves past it; false when it is not a number or a text, or
    // does not read.
    bool Value(json& out) {
        char c = text[pos];
        if (c == '"') {
            std::string decoded;
            if (!Decode(ScanString(), decoded)) return false;
            out = std::move(decoded);
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t begin = pos;
            while (pos < text.size() && IsNumberByte(text[pos])) ++pos;
            if (pos >= text.size()) return false;  // the text ends here: the number may be cut short
            out = json::parse(text.substr(begin, pos - begin), nullptr, false);
            return out.is_number();
        }
        if (c == '{' || c == '[') {
            SkipNested();
            return false;
        }
        if (c >= 'a' && c <= 'z') {
            while (pos < text.size() && text[pos] >= 'a' && text[pos] <= 'z') ++pos;  // true, false, null
            return false;
        }
        NextLine();
        return false;
    }

    // Past a nested object or array, counting brackets outside strings.
    void SkipNested() {
        std::size_t depth = 0;
        while (pos < text.size()) {
            char c = text[pos];
            if (c == '"') {
                ScanString();
                continue;
            }
            ++pos;
            if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return;
            }
        }
    }

    std::string_view text;
    PrefsReader::Result& result;
    std::size_t pos = 0;
};

std::string Shown(const std::string& name) {
    // The cut counts bytes and may split a UTF-8 character; the replace handler below then writes
    // a replacement character where a strict dump would throw.
    std::string cut = name.size() > SHOWN_NAME_BYTES ? name.substr(0, SHOWN_NAME_BYTES) + "..." : name;
    return json(cut).dump(-1, ' ', true, json::error_handler_t::replace);
}

}  // namespace

PrefsReader::Result PrefsReader::Read(std::string_view text) {
    // nlohmann takes a NUL byte for the end of the text, and would call a text well formed that
    // goes on after one (a tail of zeros, say); such a text is salvaged, and so kept aside.
    if (text.find('\0') != std::string_view::npos) return Salvage(text);
    Result result;
    FlatHandler handler(result);
    bool parsed = json::sax_parse(text.begin(), text.end(), &handler, nlohmann::detail::input_format_t::json, true);
    if (!parsed || !handler.Finished()) return Salvage(text);
    result.wellFormed = true;
    return result;
}

PrefsReader::Result PrefsReader::Salvage(std::string_view text) {
    Result result;
    Salvager(text, result).Run();
    return result;
}

std::string PrefsReader::DescribeDropped(const Result& result) {
    std::string text;
    for (std::size_t i = 0; i < result.droppedNames.size(); ++i) {
        text += (i == 0 ? "" : ", ") + Shown(result.droppedNames[i]);
    }
    // With 11 drops, 8 names are listed and " and 3 more" follows.
    if (result.droppedCount > result.droppedNames.size()) {
        text += fmt::format(" and {0} more", result.droppedCount - result.droppedNames.size());
    }
    return text;
}

}  // namespace engine
