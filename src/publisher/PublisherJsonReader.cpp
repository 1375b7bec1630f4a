/*
 * Loads a JSON document and checks its members, gathering failures instead of throwing. ReadObject
 * passes the file's text to ParseObject, which yields the top-level object; the required reads
 * then look a member up through Find and check it under its scoped path. Report keeps errors in a
 * list, so a caller can make all its reads first and look at HasErrors afterwards.
 */
#include "publisher/PublisherJsonReader.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace curbside {

std::optional<nlohmann::json> PublisherJsonReader::ReadObject(const std::filesystem::path& path) {
    std::string text, error;
    if (!engine::Files::ReadAll(path, text, error, MAX_FILE_BYTES)) {
        Error("", error);
        return std::nullopt;
    }
    return ParseObject(text);
}

std::optional<nlohmann::json> PublisherJsonReader::ParseObject(const std::string& text) {
    // The last argument turns exceptions off: bad text comes back as a discarded value, which is
    // not an object and so reaches the error below.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_object()) return root;
    Error("", root.is_discarded() ? "not valid JSON" : "not a JSON object");
    return std::nullopt;
}

// The pointer leads into object, so it is good only while the caller keeps that object alive and
// unchanged.
const nlohmann::json* PublisherJsonReader::Find(const nlohmann::json& object, std::string_view key) {
    auto found = object.find(key);
    if (found != object.end()) return &*found;
    ScopedError(key, "missing field");
    return nullptr;
}

bool PublisherJsonReader::String(const nlohmann::json& object, std::string_view key, std::string& out,
                                 bool allowEmpty) {
    const nlohmann::json* value = Find(object, key);
    // The text goes into a local first, so that one failing the length or empty check never
    // reaches out.
    std::string text;
    if (!value || !engine::JsonFieldReader::String(*value, Path(key), text)) return false;
    if (text.size() > MAX_TEXT_LENGTH) {
        ScopedError(key, "longer than " + std::to_string(MAX_TEXT_LENGTH) + " characters");
        return false;
    }
    if (text.empty() && !allowEmpty) {
        ScopedError(key, "must not be empty");
        return false;
    }
    out = std::move(text);
    return true;
}

bool PublisherJsonReader::Int(const nlohmann::json& object, std::string_view key, int& out, int min, int max) {
    const nlohmann::json* value = Find(object, key);
    // A null value means Find has already recorded the missing field, so no second error is added
    // here.
    return value && engine::JsonFieldReader::Int(*value, Path(key), out, min, max);
}

bool PublisherJsonReader::Number(const nlohmann::json& object, std::string_view key, float& out, float min, float max) {
    const nlohmann::json* value = Find(object, key);
    return value && Float(*value, Path(key), out, min, max);
}

const nlohmann::json* PublisherJsonReader::OptionalObject(const nlohmann::json& object, std::string_view key) {
    auto found = object.find(key);
    if (found == object.end()) return nullptr;
    if (found->is_object()) return &*found;
    ScopedError(key, "expected an object, found " + Describe(*found));
    return nullptr;
}

void PublisherJsonReader::WarnUnknownFields(const nlohmann::json& object,
                                            std::initializer_list<std::string_view> known) {
    engine::JsonFieldReader::WarnUnknownFields(object, scope, known);
}

void PublisherJsonReader::Report(Issue issue) {
    if (issue.isError)
        errors.push_back(issue.ToString());
    else
        engine::Log::Warning("[Publisher]: {0}", issue.ToString());
}

}  // namespace curbside
