#pragma once
// The extra data of one spawner cell: the side it releases passengers on and its queue.

#include "board/Direction.h"
#include "board/ElementPosition.h"
#include "board/LevelElement.h"

#include <vector>

namespace curbside {

class SpawnerData {
public:
    ElementPosition elementPosition;
    Direction direction = Direction::Forward;
    std::vector<LevelElement::Type> spawnQueue;

    ElementPosition Position() const { return elementPosition; }
    Direction SpawnDirection() const { return direction; }
    const std::vector<LevelElement::Type>& SpawnQueue() const { return spawnQueue; }
    // The cell the spawner releases its passengers onto.
    ElementPosition FrontCell() const { return elementPosition + ElementPosition::GetOffset(direction); }
};

}  // namespace curbside
