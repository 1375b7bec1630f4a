#pragma once
// Checked reads of the fields of an authored economy record (content/currencies.json,
// content/lives.json). A field that is missing or wrong is logged with the module tag, the file
// and the field's path, and the target keeps its default; the caller reads on, so that one load
// reports every problem of a file.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace curbside {

class RecordFieldReader {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_TEXT_LENGTH = 256;

    RecordFieldReader(std::string tag, std::string file) : tag(std::move(tag)), file(std::move(file)) {}

    // The file's root object; false (logged) when the file cannot be read or is not one.
    bool ReadRoot(const std::filesystem::path& path, nlohmann::json& root);
    bool ParseRoot(const std::string& text, nlohmann::json& root);

    // Each reads object[key] into out when present and valid; absent and required, or present
    // and invalid, is an error. Returns whether out was set.
    bool Int(const nlohmann::json& object, std::string_view key, const std::string& where, int& out, std::int64_t min,
             std::int64_t max, bool required = false);
    bool Bool(const nlohmann::json& object, std::string_view key, const std::string& where, bool& out);
    bool String(const nlohmann::json& object, std::string_view key, const std::string& where, std::string& out);
    // Warns about members not in known (a misspelt field name would otherwise pass unnoticed).
    void WarnUnknown(const nlohmann::json& object, const std::string& where,
                     std::initializer_list<std::string_view> known);

    void Error(const std::string& field, const std::string& reason);
    int ErrorCount() const { return errors; }
    const std::string& File() const { return file; }

    static std::string Join(const std::string& where, std::string_view key);

private:
    const nlohmann::json* Find(const nlohmann::json& object, std::string_view key);

    std::string tag;
    std::string file;
    int errors = 0;
};

}  // namespace curbside
