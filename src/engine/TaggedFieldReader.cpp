/*
 * Reads members of a JSON object by key and logs what is wrong with them under a tag. The typed
 * reads pass the inherited Member a lambda that runs the base reader on the value found, and
 * Report turns each issue into a log line.
 */
#include "engine/TaggedFieldReader.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <utility>

namespace engine {

TaggedFieldReader::TaggedFieldReader(std::string tag, std::string file, std::size_t maxText)
    : JsonFieldReader(std::move(file)), tag(std::move(tag)), maxText(maxText) {}

void TaggedFieldReader::Int(const nlohmann::json& entry, std::string_view key, const std::string& where, int& out,
                            int min, int max) {
    Member(entry, key, where, false, [&](const nlohmann::json& value, const std::string& path) {
        // The qualified call is needed because this class's own Int hides the base one.
        JsonFieldReader::Int(value, path, out, min, max);
    });
}

void TaggedFieldReader::Bool(const nlohmann::json& entry, std::string_view key, const std::string& where, bool& out) {
    Member(entry, key, where, false,
           [&](const nlohmann::json& value, const std::string& path) { JsonFieldReader::Bool(value, path, out); });
}

bool TaggedFieldReader::Text(const nlohmann::json& entry, std::string_view key, const std::string& where,
                             std::string& out, bool required) {
    bool read = false;
    Member(entry, key, where, required, [&](const nlohmann::json& value, const std::string& path) {
        // The text is read into a local first, so a wrong type or an overlong text leaves out
        // untouched. With maxText 5, five bytes pass and six are refused.
        std::string text;
        if (!JsonFieldReader::String(value, path, text)) return;
        if (text.size() > maxText) return Error(path, fmt::format("longer than {0} characters", maxText));
        out = std::move(text);
        read = true;
    });
    return read;
}

void TaggedFieldReader::Report(Issue issue) {
    if (issue.isError)
        Log::Error("{0}: {1}", tag, issue.ToString());
    else
        Log::Warning("{0}: {1}", tag, issue.ToString());
}

}  // namespace engine
