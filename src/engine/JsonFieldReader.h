#pragma once
// Typed reads of the fields of authored JSON records. Every failed read reports an error naming
// the file, the field path and the reason, and leaves the target unchanged; the caller goes on,
// so that one pass reports every problem of a file. Reports are collected in Issues(), or go
// wherever a subclass's Report sends them.

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonFieldReader {
public:
    struct Issue {
        bool isError = true;
        std::string file;
        std::string where;
        std::string reason;
        // "file: where: reason", with "warning: " before the reason of a warning.
        std::string ToString() const;
    };

    explicit JsonFieldReader(std::string file) : file(std::move(file)) {}
    virtual ~JsonFieldReader() = default;
    JsonFieldReader(const JsonFieldReader&) = delete;
    JsonFieldReader& operator=(const JsonFieldReader&) = delete;

    const std::string& File() const { return file; }
    void Error(std::string where, std::string reason);
    void Warning(std::string where, std::string reason);
    int ErrorCount() const { return errors; }
    // What was reported, unless a subclass sends its reports elsewhere.
    const std::vector<Issue>& Issues() const { return issues; }

    // Warns about members of object that are not in known (usually a misspelt field name).
    void WarnUnknownFields(const nlohmann::json& object, const std::string& where,
                           std::initializer_list<std::string_view> known);
    // An array member of object, or null with an error when required (no error when optional
    // and absent). Also refuses arrays longer than maxLength.
    const nlohmann::json* Array(const nlohmann::json& object, std::string_view key, const std::string& where,
                                bool required, std::size_t maxLength);
    const nlohmann::json* Object(const nlohmann::json& object, std::string_view key, const std::string& where);
    // Calls read(value, path) with object[key] when present; a missing required member is an
    // error, a missing optional one keeps the default.
    template <typename Read>
    void Member(const nlohmann::json& object, std::string_view key, const std::string& where, bool required,
                Read read) {
        std::string path = Join(where, key);
        auto found = object.find(key);
        if (found != object.end())
            read(*found, path);
        else if (required)
            Error(path, "missing field");
    }

    bool Int(const nlohmann::json& value, const std::string& where, int& out, std::int64_t min, std::int64_t max);
    // Any finite number within min .. max (whole numbers too).
    bool Float(const nlohmann::json& value, const std::string& where, float& out, double min, double max);
    bool Bool(const nlohmann::json& value, const std::string& where, bool& out);
    bool String(const nlohmann::json& value, const std::string& where, std::string& out);

    static std::string Join(const std::string& where, std::string_view key);
    static std::string Index(const std::string& where, std::size_t index);
    // A short description of a value for a message: scalars as written (cut at 40 characters),
    // containers by kind only, since printing a hostile, deeply nested one would recurse as deep.
    static std::string Describe(const nlohmann::json& value);
    // A whole number that fits 64 signed bits (a huge unsigned one does not).
    static bool AsInt64(const nlohmann::json& value, std::int64_t& out);

protected:
    virtual void Report(Issue issue);

private:
    std::string file;
    std::vector<Issue> issues;
    int errors = 0;
};

}  // namespace engine
