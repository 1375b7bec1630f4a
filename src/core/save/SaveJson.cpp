/*
 * Guards, parses and writes the JSON texts of save records. Parse runs its tests in a fixed order,
 * null, then nesting depth, then the parser itself, and each failure ends in one log line and
 * false. Both Dump overloads share one template that writes into the caller's string.
 */
#include "core/save/SaveJson.h"

#include "engine/Log.h"

namespace curbside {

// Depth is counted without validating: "[}" passes here and is left for the parser to refuse. The
// text {"a":"[["} has depth 1, as brackets inside a string do not count.
int SaveJson::NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            // With a limit of 64 the 65th open bracket returns 65 at once, so a result above the
            // limit means "at least this deep".
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return deepest;
}

void SaveJson::LogUnreadable(std::int32_t hash, std::string_view reason) {
    engine::Log::Error("[Save Controller]: Save object {0} could not be read, a fresh record is used: {1}", hash,
                       reason);
}

bool SaveJson::Parse(const std::optional<std::string>& json, std::int32_t hash, nlohmann::json& out) {
    if (!json) {
        LogUnreadable(hash, "the stored text is null");
        return false;
    }
    if (NestingDepth(*json, MAX_DEPTH) > MAX_DEPTH) {
        LogUnreadable(hash, "the stored text nests too deep");
        return false;
    }
    // The false turns exceptions off, and bad text gives a discarded value instead. out is
    // overwritten either way.
    out = nlohmann::json::parse(*json, nullptr, false);
    if (out.is_discarded()) {
        LogUnreadable(hash, "the stored text is not valid JSON");
        return false;
    }
    return true;
}

namespace {

// What basic_json::dump does, but into out, whose storage is kept from the text before: a flush
// rewrites the same records' texts again and again.
template <typename Json>
void DumpInto(const Json& j, std::string& out) {
    // The serializer appends, so without this the previous text would stay in front.
    out.clear();
    nlohmann::detail::serializer<Json> serializer(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                                                  Json::error_handler_t::replace);
    serializer.dump(j, false, false, 0);
}

}  // namespace

void SaveJson::Dump(const nlohmann::ordered_json& j, std::string& out) {
    DumpInto(j, out);
}

void SaveJson::Dump(const nlohmann::json& j, std::string& out) {
    DumpInto(j, out);
}

}  // namespace curbside
