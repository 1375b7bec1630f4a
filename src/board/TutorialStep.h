#pragma once
// One authored tutorial step: the cell whose passenger the tutorial points at.

#include "board/ElementPosition.h"

namespace curbside {

class TutorialStep {
public:
    ElementPosition elementPosition;

    ElementPosition Position() const { return elementPosition; }
};

}  // namespace curbside
