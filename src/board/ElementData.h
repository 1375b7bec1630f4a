#pragma once
// One authored cell content of a level: a wall, a passenger or a spawner.

#include "board/ElementPosition.h"
#include "board/LevelElement.h"
#include "board/SpecialEffectType.h"

namespace curbside {

class ElementData {
public:
    LevelElement::Type elementType = LevelElement::Type::Empty;
    ElementPosition elementPosition;
    SpecialEffectType specialEffectType = SpecialEffectType::None;
    int temp = 0;  // authoring scratch value; the game never reads it

    ElementData() = default;
    ElementData(LevelElement::Type type, ElementPosition position, SpecialEffectType effect)
        : elementType(type), elementPosition(position), specialEffectType(effect) {}

    LevelElement::Type ElementType() const { return elementType; }
    ElementPosition Position() const { return elementPosition; }
    SpecialEffectType EffectType() const { return specialEffectType; }
};

}  // namespace curbside
