#pragma once
// Checked reads of the publisher's authored JSON records, on the engine's field reader: every
// failed read records one error naming the file, the field and the reason and leaves the target
// unchanged, so that one pass reports every problem of a file; warnings (unknown fields) are
// logged at once. The caller decides what a file with errors means.

#include "engine/JsonFieldReader.h"

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curbside {

class PublisherJsonReader : public engine::JsonFieldReader {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_TEXT_LENGTH = 256;

    explicit PublisherJsonReader(std::string file) : engine::JsonFieldReader(std::move(file)) {}

    // The file's top-level object, or nothing with an error (missing, too big, not JSON, not an
    // object).
    std::optional<nlohmann::json> ReadObject(const std::filesystem::path& path);
    std::optional<nlohmann::json> ParseObject(const std::string& text);

    // Required members of object (within the current scope): a missing one is an error as well
    // as a wrongly typed one.
    bool String(const nlohmann::json& object, std::string_view key, std::string& out, bool allowEmpty);
    bool Int(const nlohmann::json& object, std::string_view key, int& out, int min, int max);
    bool Number(const nlohmann::json& object, std::string_view key, float& out, float min, float max);
    // An optional object member: null without an error when absent, null with one when not an object.
    const nlohmann::json* OptionalObject(const nlohmann::json& object, std::string_view key);
    void WarnUnknownFields(const nlohmann::json& object, std::initializer_list<std::string_view> known);

    // Prefixes the field names of later reads and errors ("units.inter-1").
    void SetScope(std::string value) { scope = std::move(value); }
    void ScopedError(std::string_view field, std::string reason) { Error(Path(field), std::move(reason)); }
    // "file: field: reason" for every error so far.
    const std::vector<std::string>& Errors() const { return errors; }
    bool HasErrors() const { return !errors.empty(); }

protected:
    void Report(Issue issue) override;

private:
    std::string Path(std::string_view field) const { return field.empty() ? scope : Join(scope, field); }
    const nlohmann::json* Find(const nlohmann::json& object, std::string_view key);

    std::string scope;
    std::vector<std::string> errors;
};

}  // namespace curbside
