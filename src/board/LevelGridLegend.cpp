/*
 * Translates between the characters of a drawn board and pairs of element type and effect. Both
 * directions read the same table, so a new row there serves reading and writing alike.
 */
#include "board/LevelGridLegend.h"

#include <array>
#include <cctype>
#include <utility>

namespace curbside {

namespace {
using Type = LevelElement::Type;
constexpr std::array<std::pair<char, Type>, 10> LEGEND = {{
    {'.', Type::Empty},
    {'#', Type::Wall},
    {'S', Type::Spawner},
    {'R', Type::Block_Red},
    {'G', Type::Block_Green},
    {'P', Type::Block_Pink},
    {'B', Type::Block_Blue},
    {'Y', Type::Block_Yellow},
    {'T', Type::Block_Teal},
    {'U', Type::Block_Purple},
}};

bool IsColour(Type type) {
    return LevelElement::IsCharacterElement(type);
}
}  // namespace

std::optional<LevelGridLegend::Cell> LevelGridLegend::FromChar(char c) {
    for (const auto& [letter, type] : LEGEND)
        if (letter == c) return Cell{type, SpecialEffectType::None};
    // Only a character without a row of its own gets here. '#' and '.' are settled above, before
    // any change of case.
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == c) return std::nullopt;
    // For example 'r' has no row, becomes 'R' and gives Block_Red with Hidden. A type that is not
    // a passenger has no lower-case form.
    for (const auto& [letter, type] : LEGEND)
        if (letter == upper && IsColour(type)) return Cell{type, SpecialEffectType::Hidden};
    return std::nullopt;
}

char LevelGridLegend::ToChar(LevelElement::Type type, SpecialEffectType effect) {
    for (const auto& [letter, kind] : LEGEND) {
        if (kind != type) continue;
        if (effect == SpecialEffectType::None) return letter;
        if (effect == SpecialEffectType::Hidden && IsColour(type))
            return static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        // Each type has one row, so no later row could match.
        return UNKNOWN_CHAR;
    }
    return UNKNOWN_CHAR;
}

}  // namespace curbside
