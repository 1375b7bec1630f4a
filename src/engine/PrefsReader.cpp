/*
 * Turns preferences text into flat values by feeding the JSON library's parse events to a handler
 * that tracks nesting depth and the current top-level key. Numbers and texts at depth 1 are kept,
 * other values there are recorded as dropped, and deeper events pass without effect. An event that
 * returns false ends the parse. Read hands out the result only when the whole text parsed.
 */
#include "engine/PrefsReader.h"

#include <fmt/format.h>

namespace engine {

namespace {

using json = nlohmann::json;

constexpr std::size_t SHOWN_NAME_BYTES = 40;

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
        // Assignment lets the last of several equal names win: {"a":1,"a":2} gives 2.
        if (depth == 1) result.values[currentKey] = std::move(value);
        return true;
    }
    bool Drop() {
        if (depth == 0) return false;
        if (depth == 1) Record();
        return true;
    }
    bool Open() {
        if (depth == 0) {
            if (sawRoot) return false;
            sawRoot = true;
        } else if (depth == 1) {
            // A nested value is recorded once, as it opens. For {"a":{"b":[1,null]}} that records
            // a; everything inside sits at depth 2 or more, so droppedCount ends at 1.
            Record();
        }
        ++depth;
        return true;
    }
    bool Close() {
        --depth;
        return true;
    }
    void Record() {
        result.values.erase(currentKey);  // a later entry of the same name replaces an earlier one
        if (result.droppedNames.size() < PrefsReader::NAMED_DROPS) result.droppedNames.push_back(currentKey);
        ++result.droppedCount;
    }

    PrefsReader::Result& result;
    std::size_t depth = 0;
    bool sawRoot = false;
    std::string currentKey;
};

std::string Shown(const std::string& name) {
    // The cut counts bytes and may split a UTF-8 character; the replace handler below then writes
    // a replacement character where a strict dump would throw.
    std::string cut = name.size() > SHOWN_NAME_BYTES ? name.substr(0, SHOWN_NAME_BYTES) + "..." : name;
    return json(cut).dump(-1, ' ', true, json::error_handler_t::replace);
}

}  // namespace

PrefsReader::Result PrefsReader::Read(std::string_view text) {
    Result result;
    FlatHandler handler(result);
    // The final true is strict mode: text after the root object fails the parse.
    bool parsed = json::sax_parse(text.begin(), text.end(), &handler, nlohmann::detail::input_format_t::json, true);
    // A fresh result is returned so that entries read before the error do not reach the caller.
    if (!parsed || !handler.Finished()) return Result{};
    result.valid = true;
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
