#pragma once
// A wall: it blocks paths and never leaves.

#include "board/LevelElementBehavior.h"

namespace curbside {

class WallElementBehavior : public LevelElementBehavior {
public:
    void Unload() override {}
    bool IsPlayableElement() override { return false; }
};

}  // namespace curbside
