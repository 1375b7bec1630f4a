#pragma once
// The engine's checked JSON reads, plus the board's own kinds of field: element kinds, special
// effects, directions, positions and kind lists. Every issue lands in the caller's list of
// LevelIssue records.

#include "board/Direction.h"
#include "board/ElementPosition.h"
#include "board/LevelElement.h"
#include "board/LevelIssue.h"
#include "board/SpecialEffectType.h"
#include "engine/JsonFieldReader.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace curbside {

class JsonFieldReader : public engine::JsonFieldReader {
public:
    JsonFieldReader(std::string file, std::vector<LevelIssue>& issues)
        : engine::JsonFieldReader(std::move(file)), issues(issues) {}

    bool Kind(const nlohmann::json& value, const std::string& where, LevelElement::Type& out);
    bool Effect(const nlohmann::json& value, const std::string& where, SpecialEffectType& out);
    bool Side(const nlohmann::json& value, const std::string& where, Direction& out);
    bool Position(const nlohmann::json& value, const std::string& where, ElementPosition& out);
    bool KindList(const nlohmann::json& value, const std::string& where, std::vector<LevelElement::Type>& out,
                  std::size_t maxLength);

protected:
    void Report(Issue issue) override;

private:
    // An enumeration value given by name or by number; names and numbers outside the
    // enumeration are refused.
    template <typename Enum, typename ParseName, typename IsValid>
    bool EnumValue(const nlohmann::json& value, const std::string& where, std::string_view what, Enum& out,
                   ParseName parseName, IsValid isValid);

    std::vector<LevelIssue>& issues;
};

}  // namespace curbside
