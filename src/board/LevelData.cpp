/*
 * Builds the placeholder record for an unreadable level and answers lookups and counts over a
 * loaded one. The counts walk the cell list on each call and cache nothing, so they follow what
 * the list holds at that moment.
 */
#include "board/LevelData.h"

#include <algorithm>

namespace curbside {

LevelData LevelData::Placeholder(std::string sourceName) {
    LevelData level;
    level.useInRandomizer = false;
    level.playable = false;
    level.sourceName = std::move(sourceName);
    return level;
}

const SpawnerData* LevelData::GetExtraData(ElementPosition objectPosition, const LevelElement& levelElement) const {
    return GetExtraData(objectPosition, levelElement.ElementType());
}

const SpawnerData* LevelData::GetExtraData(ElementPosition objectPosition, LevelElement::Type kind) const {
    if (kind != LevelElement::Type::Spawner) return nullptr;
    auto found = std::find_if(spawnerData.begin(), spawnerData.end(),
                              [&](const SpawnerData& s) { return s.elementPosition == objectPosition; });
    // Points into spawnerData, so the result dangles once that vector reallocates or the record
    // goes away. If two entries name the same cell, the first one listed wins.
    return found == spawnerData.end() ? nullptr : &*found;
}

int LevelData::GetBlocksAmount() const {
    return static_cast<int>(std::count_if(elementsData.begin(), elementsData.end(),
                                          [](const ElementData& e) { return IsBlock(e.elementType); }));
}

int LevelData::GetSpawnersAmount() const {
    return static_cast<int>(std::count_if(elementsData.begin(), elementsData.end(), [](const ElementData& e) {
        return e.elementType == LevelElement::Type::Spawner;
    }));
}

int LevelData::GetCratesAmount() const {
    return static_cast<int>(std::count_if(elementsData.begin(), elementsData.end(), [](const ElementData& e) {
        return IsBlock(e.elementType) && e.specialEffectType == SpecialEffectType::Hidden;
    }));
}

bool LevelData::IsBlock(LevelElement::Type type) {
    auto value = static_cast<int>(type);
    // Tied to the numbers of Block_Red (10) to Block_Purple (16). It is narrower than
    // LevelElement::IsCharacterElement: a kind of 17 is a character there but is not counted as a
    // block here.
    return value >= 10 && value <= 16;
}

}  // namespace curbside
