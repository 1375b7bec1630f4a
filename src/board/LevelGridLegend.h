#pragma once
// The characters a level designer draws a board with: '.' Empty, '#' Wall, 'S' Spawner, the
// colour letters R G P B Y T U for passengers, and the lower-case letter of a colour for that
// passenger under a crate.

#include "board/LevelElement.h"
#include "board/SpecialEffectType.h"

#include <optional>

namespace curbside {

class LevelGridLegend {
public:
    struct Cell {
        LevelElement::Type type;
        SpecialEffectType effect;
    };

    static constexpr char EMPTY_CHAR = '.';
    static constexpr char UNKNOWN_CHAR = '?';

    static std::optional<Cell> FromChar(char c);
    // UNKNOWN_CHAR for what the legend cannot draw (a hidden wall, a colour without a letter).
    static char ToChar(LevelElement::Type type, SpecialEffectType effect);
};

}  // namespace curbside
