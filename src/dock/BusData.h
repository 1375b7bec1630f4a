#pragma once
// The buses of one bus skin: for each colour, the template its buses are cloned from. Sits on
// the skin's template; the environment builds one bus pool per entry.

#include "board/LevelElement.h"
#include "engine/Component.h"
#include "engine/Prefab.h"

#include <vector>

namespace curbside {

class BusData : public engine::Component {
public:
    struct BusPrefab {
        engine::Prefab prefab;
        LevelElement::Type type = LevelElement::Type::Empty;
    };

    std::vector<BusPrefab> busData;  // authored

    // The first entry of the colour, or null when the skin has no bus of that colour.
    const BusPrefab* GetBusPrefab(LevelElement::Type type) const;
};

}  // namespace curbside
