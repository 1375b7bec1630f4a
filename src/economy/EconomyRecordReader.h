#pragma once
// Checked reads of the authored economy records (content/currencies.json, content/lives.json),
// on the engine's field reader: a field that is missing or wrong is logged at once with the
// module tag, the file and the field's path, and its target keeps the default; the caller reads
// on, so that one load reports every problem of a file.

#include "engine/JsonFieldReader.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace curbside {

class EconomyRecordReader final : public engine::JsonFieldReader {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_TEXT_LENGTH = 256;

    EconomyRecordReader(std::string tag, std::string file)
        : engine::JsonFieldReader(std::move(file)), tag(std::move(tag)) {}

    // The file's root object; false (logged) when the file cannot be read or is not one.
    bool ReadRoot(const std::filesystem::path& path, nlohmann::json& root);
    bool ParseRoot(const std::string& text, nlohmann::json& root);

    // Each reads object[key] into out when present and valid; absent and required, or present
    // and invalid, is an error. Returns whether out was set.
    bool Int(const nlohmann::json& object, std::string_view key, const std::string& where, int& out, std::int64_t min,
             std::int64_t max, bool required = false);
    bool Bool(const nlohmann::json& object, std::string_view key, const std::string& where, bool& out);
    bool String(const nlohmann::json& object, std::string_view key, const std::string& where, std::string& out);

protected:
    void Report(Issue issue) override;

private:
    std::string tag;
};

}  // namespace curbside
