/*
 * Turns a JSON text into checked values and failures into log lines. ReadRoot loads the text and
 * hands it to ParseRoot. The field readers then give the base class's Member a callback that
 * receives the value and its path, and Report words the issues for the log.
 */
#include "economy/EconomyRecordReader.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace curbside {

namespace {
constexpr bool REQUIRED = true;
}

bool EconomyRecordReader::ReadRoot(const std::filesystem::path& path, nlohmann::json& root) {
    std::string text, error;
    if (!engine::Files::ReadAll(path, text, error, MAX_FILE_BYTES)) {
        // The empty field path marks a problem of the whole file: Report then adds no "the default
        // is kept", so the reason itself has to mention the defaults.
        Error("", error + "; the defaults are used");
        return false;
    }
    return ParseRoot(text, root);
}

bool EconomyRecordReader::ParseRoot(const std::string& text, nlohmann::json& root) {
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object,
    // so broken text and a valid array both end in the error below. The root is overwritten either
    // way.
    root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_object()) return true;
    Error("", "not a JSON object; the defaults are used");
    return false;
}

bool EconomyRecordReader::Int(const nlohmann::json& object, std::string_view key, const std::string& where, int& out,
                              std::int64_t min, std::int64_t max, bool required) {
    // Stays false when the callback is not run or the value is rejected, so the result says
    // whether out was set.
    bool read = false;
    Member(object, key, where, required, [&](const nlohmann::json& value, const std::string& path) {
        read = JsonFieldReader::Int(value, path, out, min, max);
    });
    return read;
}

bool EconomyRecordReader::Bool(const nlohmann::json& object, std::string_view key, const std::string& where,
                               bool& out) {
    bool read = false;
    Member(object, key, where, !REQUIRED, [&](const nlohmann::json& value, const std::string& path) {
        read = JsonFieldReader::Bool(value, path, out);
    });
    return read;
}

bool EconomyRecordReader::String(const nlohmann::json& object, std::string_view key, const std::string& where,
                                 std::string& out) {
    bool read = false;
    Member(object, key, where, !REQUIRED, [&](const nlohmann::json& value, const std::string& path) {
        // Read into a local first, so that an overlong text leaves out untouched. The size is
        // counted in bytes: 256 pass, 257 do not.
        std::string text;
        if (!JsonFieldReader::String(value, path, text)) return;
        if (text.size() > MAX_TEXT_LENGTH) {
            Error(path, "longer than " + std::to_string(MAX_TEXT_LENGTH) + " characters");
            return;
        }
        out = std::move(text);
        read = true;
    });
    return read;
}

// "tag: file: field: reason", the level saying whether it was an error or a warning.
void EconomyRecordReader::Report(Issue issue) {
    std::string text = issue.file;
    if (!issue.where.empty()) text += ": " + issue.where;
    text += ": " + issue.reason;
    if (!issue.isError)
        engine::Log::Warning("{0}: {1}.", tag, text);
    else if (issue.where.empty())
        engine::Log::Error("{0}: {1}.", tag, text);
    else
        engine::Log::Error("{0}: {1}; the default is kept.", tag, text);
}

}  // namespace curbside
