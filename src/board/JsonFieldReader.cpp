#include "board/JsonFieldReader.h"

#include <fmt/format.h>
#include <algorithm>
#include <limits>
#include <optional>

namespace curbside {

namespace {
// Coordinates far outside any board are refused as numbers; the board check then needs no
// care about overflow.
constexpr std::int64_t MAX_COORDINATE = 1'000'000;

// A whole number that fits 64 signed bits (a huge unsigned one does not).
std::optional<std::int64_t> AsInt64(const nlohmann::json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return value.get<std::int64_t>();
}

// Containers are named, not printed: printing recurses once per level of nesting, and a
// hostile file can nest deep enough to exhaust the stack.
std::string Shorten(const nlohmann::json& value) {
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}
}  // namespace

void JsonFieldReader::Error(std::string where, std::string reason) {
    ++errors;
    issues.push_back({LevelIssue::Severity::Error, file, std::move(where), std::move(reason)});
}

void JsonFieldReader::Warning(std::string where, std::string reason) {
    issues.push_back({LevelIssue::Severity::Warning, file, std::move(where), std::move(reason)});
}

std::string JsonFieldReader::Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string JsonFieldReader::Index(const std::string& where, std::size_t index) {
    return fmt::format("{0}[{1}]", where, index);
}

void JsonFieldReader::WarnUnknownFields(const nlohmann::json& object, const std::string& where,
                                        std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            Warning(Join(where, item.key()), "unknown field, ignored");
}

const nlohmann::json* JsonFieldReader::Array(const nlohmann::json& object, std::string_view key,
                                             const std::string& where, bool required, std::size_t maxLength) {
    auto found = object.find(key);
    std::string path = Join(where, key);
    if (found == object.end()) {
        if (required) Error(path, "missing field");
        return nullptr;
    }
    if (!found->is_array()) {
        Error(path, "expected an array, found " + Shorten(*found));
        return nullptr;
    }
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
        Error(path, "expected an object, found " + Shorten(*found));
        return nullptr;
    }
    return &*found;
}

bool JsonFieldReader::Int(const nlohmann::json& value, const std::string& where, int& out, std::int64_t min,
                          std::int64_t max) {
    std::optional<std::int64_t> number = AsInt64(value);
    if (!number) {
        Error(where, "expected a whole number, found " + Shorten(value));
        return false;
    }
    if (*number < min || *number > max) {
        Error(where, fmt::format("{0} is outside {1} .. {2}", *number, min, max));
        return false;
    }
    out = static_cast<int>(*number);
    return true;
}

bool JsonFieldReader::Bool(const nlohmann::json& value, const std::string& where, bool& out) {
    if (!value.is_boolean()) {
        Error(where, "expected true or false, found " + Shorten(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool JsonFieldReader::String(const nlohmann::json& value, const std::string& where, std::string& out) {
    if (!value.is_string()) {
        Error(where, "expected a string, found " + Shorten(value));
        return false;
    }
    out = value.get<std::string>();
    return true;
}

template <typename Enum, typename ParseName, typename IsValid>
bool JsonFieldReader::EnumValue(const nlohmann::json& value, const std::string& where, std::string_view what, Enum& out,
                                ParseName parseName, IsValid isValid) {
    if (value.is_string()) {
        if (auto parsed = parseName(value.get<std::string>())) {
            out = *parsed;
            return true;
        }
    } else if (std::optional<std::int64_t> number = AsInt64(value); number && isValid(*number)) {
        out = static_cast<Enum>(*number);
        return true;
    }
    Error(where, fmt::format("unknown {0} {1}", what, Shorten(value)));
    return false;
}

bool JsonFieldReader::Kind(const nlohmann::json& value, const std::string& where, LevelElement::Type& out) {
    return EnumValue(value, where, "kind", out, LevelElement::ParseTypeName, LevelElement::IsNamedType);
}

bool JsonFieldReader::Effect(const nlohmann::json& value, const std::string& where, SpecialEffectType& out) {
    return EnumValue(value, where, "special effect", out, ParseSpecialEffectName, IsValidSpecialEffect);
}

bool JsonFieldReader::Side(const nlohmann::json& value, const std::string& where, Direction& out) {
    return EnumValue(value, where, "direction", out, ParseDirectionName,
                     [](std::int64_t v) { return v >= 0 && v < 4; });
}

bool JsonFieldReader::Position(const nlohmann::json& value, const std::string& where, ElementPosition& out) {
    if (!value.is_object()) {
        Error(where, "expected an object with x and y, found " + Shorten(value));
        return false;
    }
    WarnUnknownFields(value, where, {"x", "y"});
    int x = 0, y = 0;
    int before = errors;
    for (const auto& field : {std::pair{"x", &x}, std::pair{"y", &y}}) {
        int* target = field.second;
        Member(value, field.first, where, true, [&](const nlohmann::json& v, const std::string& p) {
            Int(v, p, *target, -MAX_COORDINATE, MAX_COORDINATE);
        });
    }
    bool ok = errors == before;
    if (ok) out = ElementPosition(x, y);
    return ok;
}

bool JsonFieldReader::KindList(const nlohmann::json& value, const std::string& where,
                               std::vector<LevelElement::Type>& out, std::size_t maxLength) {
    if (!value.is_array()) {
        Error(where, "expected an array, found " + Shorten(value));
        return false;
    }
    if (value.size() > maxLength) {
        Error(where, fmt::format("more than {0} entries", maxLength));
        return false;
    }
    bool ok = true;
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
        LevelElement::Type kind = LevelElement::Type::Empty;
        if (Kind(value[i], Index(where, i), kind))
            out.push_back(kind);
        else
            ok = false;
    }
    return ok;
}

}  // namespace curbside
