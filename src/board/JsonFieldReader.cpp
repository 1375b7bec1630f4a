/*
 * Reads kinds, effects, directions, positions and lists of kinds out of JSON values, and collects
 * what is wrong in a list of issues. Each reader reports the place of a failure and returns false.
 * The three enum readers share EnumValue and differ in their name parser and number check.
 */
#include "board/JsonFieldReader.h"

#include <fmt/format.h>

namespace curbside {

namespace {
// Coordinates far outside any board are refused as numbers; the board check then needs no
// care about overflow.
constexpr std::int64_t MAX_COORDINATE = 1'000'000;
}  // namespace

void JsonFieldReader::Report(Issue issue) {
    issues.push_back({issue.isError ? LevelIssue::Severity::Error : LevelIssue::Severity::Warning,
                      std::move(issue.file), std::move(issue.where), std::move(issue.reason)});
}

// Accepts a name or a number. A string that parseName does not know goes straight to the error,
// and a number is cast only after isValid accepts it. On failure out is unchanged.
template <typename Enum, typename ParseName, typename IsValid>
bool JsonFieldReader::EnumValue(const nlohmann::json& value, const std::string& where, std::string_view what, Enum& out,
                                ParseName parseName, IsValid isValid) {
    std::int64_t number = 0;
    if (value.is_string()) {
        if (auto parsed = parseName(value.get<std::string>())) {
            out = *parsed;
            return true;
        }
    } else if (AsInt64(value, number) && isValid(number)) {
        out = static_cast<Enum>(number);
        return true;
    }
    Error(where, fmt::format("unknown {0} {1}", what, Describe(value)));
    return false;
}

bool JsonFieldReader::Kind(const nlohmann::json& value, const std::string& where, LevelElement::Type& out) {
    return EnumValue(value, where, "kind", out, LevelElement::ParseTypeName, LevelElement::IsNamedType);
}

bool JsonFieldReader::Effect(const nlohmann::json& value, const std::string& where, SpecialEffectType& out) {
    return EnumValue(value, where, "special effect", out, ParseSpecialEffectName, IsValidSpecialEffect);
}

bool JsonFieldReader::Side(const nlohmann::json& value, const std::string& where, Direction& out) {
    // The numbers 0 to 3 are directions, so -1 and 4 are refused.
    return EnumValue(value, where, "direction", out, ParseDirectionName,
                     [](std::int64_t v) { return v >= 0 && v < 4; });
}

bool JsonFieldReader::Position(const nlohmann::json& value, const std::string& where, ElementPosition& out) {
    if (!value.is_object()) {
        Error(where, "expected an object with x and y, found " + Describe(value));
        return false;
    }
    WarnUnknownFields(value, where, {"x", "y"});
    int x = 0, y = 0;
    // Success is judged by the change in the error count, so a bad x does not stop y from being
    // read and both can be reported in one pass.
    int before = ErrorCount();
    for (const auto& field : {std::pair{"x", &x}, std::pair{"y", &y}}) {
        int* target = field.second;
        Member(value, field.first, where, true, [&](const nlohmann::json& v, const std::string& p) {
            Int(v, p, *target, -MAX_COORDINATE, MAX_COORDINATE);
        });
    }
    bool ok = ErrorCount() == before;
    // The caller's position changes only when both coordinates are good.
    if (ok) out = ElementPosition(x, y);
    return ok;
}

bool JsonFieldReader::KindList(const nlohmann::json& value, const std::string& where,
                               std::vector<LevelElement::Type>& out, std::size_t maxLength) {
    if (!value.is_array()) {
        Error(where, "expected an array, found " + Describe(value));
        return false;
    }
    if (value.size() > maxLength) {
        Error(where, fmt::format("more than {0} entries", maxLength));
        return false;
    }
    bool ok = true;
    out.clear();
    // A bad entry is reported and left out while the rest are still read: with the second of three
    // bad, out holds two kinds and the result is false.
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
