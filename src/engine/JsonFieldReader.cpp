/*
 * Turns JSON values into typed C++ values and records a readable issue for what it refuses. A
 * caller finds a container with Array or Object, extends the path with Join or Index, and passes
 * value and path to a typed read such as Int. Errors and warnings both go through the virtual
 * Report, which by default appends to the issue list, while the error count is kept apart from
 * that list. The container lookups return pointers into the caller's document, so it must stay
 * alive and unchanged while they are in use.
 */
#include "engine/JsonFieldReader.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::string JsonFieldReader::Issue::ToString() const {
    std::string text = file;
    if (!where.empty()) text += ": " + where;
    text += isError ? ": " : ": warning: ";
    return text + reason;
}

void JsonFieldReader::Report(Issue issue) {
    issues.push_back(std::move(issue));
}

void JsonFieldReader::Error(std::string where, std::string reason) {
    // Counted here rather than in Report, so ErrorCount stays right when a subclass overrides
    // Report and stores nothing.
    ++errors;
    Report({true, file, std::move(where), std::move(reason)});
}

void JsonFieldReader::Warning(std::string where, std::string reason) {
    Report({false, file, std::move(where), std::move(reason)});
}

std::string JsonFieldReader::Join(const std::string& where, std::string_view key) {
    // "enemy" and "hp" give "enemy.hp"; an empty where gives the bare key, so top-level paths have
    // no leading dot.
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string JsonFieldReader::Index(const std::string& where, std::size_t index) {
    return fmt::format("{0}[{1}]", where, index);
}

std::string JsonFieldReader::Describe(const nlohmann::json& value) {
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    // With the default handler dump throws on invalid UTF-8. Replacing the bad bytes lets a broken
    // string still be described in an error message.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Sizes are bytes of the dumped text, a string's quotes included: 40 stay as they are, 41
    // become the first 37 plus three dots.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

bool JsonFieldReader::AsInt64(const nlohmann::json& value, std::int64_t& out) {
    // True for signed and unsigned integers alike, but not for 3.0, which is parsed as a
    // floating-point number.
    if (!value.is_number_integer()) return false;
    // An unsigned value above 9223372036854775807 would turn negative in the conversion below, so
    // it is refused first.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return false;
    out = value.get<std::int64_t>();
    return true;
}

void JsonFieldReader::WarnUnknownFields(const nlohmann::json& object, const std::string& where,
                                        std::initializer_list<std::string_view> known) {
    // Keys must match exactly, case included. A warning leaves the error count alone, so unknown
    // fields do not make a record fail.
    for (const auto& item : object.items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            Warning(Join(where, item.key()), "unknown field, ignored");
}

const nlohmann::json* JsonFieldReader::Array(const nlohmann::json& object, std::string_view key,
                                             const std::string& where, bool required, std::size_t maxLength) {
    // On a value that is not an object, find returns end(), so the field is then treated as
    // absent.
    auto found = object.find(key);
    std::string path = Join(where, key);
    if (found == object.end()) {
        if (required) Error(path, "missing field");
        return nullptr;
    }
    // A member of the wrong type is an error even when the field is optional; only absence is
    // excused.
    if (!found->is_array()) {
        Error(path, "expected an array, found " + Describe(*found));
        return nullptr;
    }
    // The limit is inclusive: with maxLength 100, 100 entries pass and 101 are refused.
    if (found->size() > maxLength) {
        Error(path, fmt::format("more than {0} entries", maxLength));
        return nullptr;
    }
    return &*found;
}

const nlohmann::json* JsonFieldReader::Object(const nlohmann::json& object, std::string_view key,
                                              const std::string& where) {
    auto found = object.find(key);
    std::string path = Join(where, key);
    if (found == object.end()) {
        Error(path, "missing field");
        return nullptr;
    }
    if (!found->is_object()) {
        Error(path, "expected an object, found " + Describe(*found));
        return nullptr;
    }
    return &*found;
}

bool JsonFieldReader::Int(const nlohmann::json& value, const std::string& where, int& out, std::int64_t min,
                          std::int64_t max) {
    std::int64_t number = 0;
    if (!AsInt64(value, number)) {
        Error(where, "expected a whole number, found " + Describe(value));
        return false;
    }
    // Compared in 64 bits before narrowing, so 3000000000 against a maximum of 100 is refused
    // instead of wrapping. The cast below keeps the value only if min and max themselves fit an
    // int.
    if (number < min || number > max) {
        Error(where, fmt::format("{0} is outside {1} .. {2}", number, min, max));
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool JsonFieldReader::Float(const nlohmann::json& value, const std::string& where, float& out, double min, double max) {
    if (!value.is_number()) {
        Error(where, "expected a number, found " + Describe(value));
        return false;
    }
    double number = value.get<double>();
    // NaN compares false with both bounds and would slip through the range test, hence the
    // separate finite check.
    if (!std::isfinite(number) || number < min || number > max) {
        Error(where, fmt::format("{0} is outside {1} .. {2}", Describe(value), min, max));
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool JsonFieldReader::Bool(const nlohmann::json& value, const std::string& where, bool& out) {
    if (!value.is_boolean()) {
        Error(where, "expected true or false, found " + Describe(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool JsonFieldReader::String(const nlohmann::json& value, const std::string& where, std::string& out) {
    if (!value.is_string()) {
        Error(where, "expected a string, found " + Describe(value));
        return false;
    }
    out = value.get<std::string>();
    return true;
}

}  // namespace engine
