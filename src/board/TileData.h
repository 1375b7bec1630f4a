#pragma once
// The floor tile set of one environment: the templates of a floor cell, an edge piece and the
// two kinds of corner.

#include "engine/Prefab.h"

namespace curbside {

class TileData {
public:
    engine::Prefab cellPrefab;
    engine::Prefab borderPrefab;
    engine::Prefab innerCornerPrefab;
    engine::Prefab outerCornerPrefab;
};

}  // namespace curbside
