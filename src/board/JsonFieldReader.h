#pragma once
// Typed reads of the fields of authored JSON records. Every failed read adds an error naming
// the file, the field path and the reason, and leaves the target unchanged; the caller goes
// on, so that one pass reports every problem of a file.

#include "board/Direction.h"
#include "board/ElementPosition.h"
#include "board/LevelElement.h"
#include "board/LevelIssue.h"
#include "board/SpecialEffectType.h"

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace curbside {

class JsonFieldReader {
public:
    JsonFieldReader(std::string file, std::vector<LevelIssue>& issues) : file(std::move(file)), issues(issues) {}

    const std::string& File() const { return file; }
    void Error(std::string where, std::string reason);
    void Warning(std::string where, std::string reason);
    int ErrorCount() const { return errors; }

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
    bool Bool(const nlohmann::json& value, const std::string& where, bool& out);
    bool String(const nlohmann::json& value, const std::string& where, std::string& out);
    bool Kind(const nlohmann::json& value, const std::string& where, LevelElement::Type& out);
    bool Effect(const nlohmann::json& value, const std::string& where, SpecialEffectType& out);
    bool Side(const nlohmann::json& value, const std::string& where, Direction& out);
    bool Position(const nlohmann::json& value, const std::string& where, ElementPosition& out);
    bool KindList(const nlohmann::json& value, const std::string& where, std::vector<LevelElement::Type>& out,
                  std::size_t maxLength);

    static std::string Join(const std::string& where, std::string_view key);
    static std::string Index(const std::string& where, std::size_t index);

private:
    // An enumeration value given by name or by number; names and numbers outside the
    // enumeration are refused.
    template <typename Enum, typename ParseName, typename IsValid>
    bool EnumValue(const nlohmann::json& value, const std::string& where, std::string_view what, Enum& out,
                   ParseName parseName, IsValid isValid);

    std::string file;
    std::vector<LevelIssue>& issues;
    int errors = 0;
};

}  // namespace curbside
