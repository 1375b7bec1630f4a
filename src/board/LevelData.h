#pragma once
// One authored level: its cells, the spawners' queues, the tutorial steps, the order of the
// buses, the board size and the reward. Records are read from content and never change at
// run time; the live state of a level is kept in the board map and the element objects.
// A level file that could not be read at all still holds its place in the catalogue as a
// placeholder, so that the level numbers a save stores keep naming the same boards.

#include "board/ElementData.h"
#include "board/ElementPosition.h"
#include "board/LevelElement.h"
#include "board/SpawnerData.h"
#include "board/SpecialEffectType.h"
#include "board/TutorialStep.h"

#include <string>
#include <utility>
#include <vector>

namespace curbside {

class LevelData {
public:
    using SpecialEffectType = curbside::SpecialEffectType;

    static constexpr float BLOCK_Z_OFFSET = 3.0f;
    static constexpr float BLOCK_PICK_Z_OFFSET = 1.0f;
    static constexpr float BLOCK_OVERLAY_Z_OFFSET = -0.1f;
    static constexpr int DEFAULT_COINS_REWARD = 20;

    std::vector<ElementData> elementsData;
    std::vector<SpawnerData> spawnerData;
    std::vector<TutorialStep> tutorialSteps;
    std::vector<LevelElement::Type> busSpawnQueue;
    int width = 0;
    int height = 0;
    int coinsReward = DEFAULT_COINS_REWARD;
    bool useInRandomizer = true;
    // Also meant for the dock-only mode (no buses; three of a kind pop): the solver proves it there too.
    bool dockOnly = false;
    std::string note;

    const std::vector<ElementData>& ElementsData() const { return elementsData; }
    const std::vector<SpawnerData>& SpawnersData() const { return spawnerData; }
    const std::vector<TutorialStep>& TutorialSteps() const { return tutorialSteps; }
    const std::vector<LevelElement::Type>& BusSpawnQueue() const { return busSpawnQueue; }
    int Width() const { return width; }
    int Height() const { return height; }
    int CoinsReward() const { return coinsReward; }
    bool UseInRandomizer() const { return useInRandomizer; }
    bool DockOnly() const { return dockOnly; }

    // An empty, unplayable record standing for a level file that could not be read; it is
    // never drawn at random.
    static LevelData Placeholder(std::string sourceName);
    bool IsPlayable() const { return playable; }
    // The file the record came from, as the catalogue lists it; for log lines.
    const std::string& SourceName() const { return sourceName; }
    void SetSourceName(std::string name) { sourceName = std::move(name); }

    // The spawner data listed for that cell when the kind is Spawner; null otherwise.
    const SpawnerData* GetExtraData(ElementPosition objectPosition, const LevelElement& levelElement) const;
    const SpawnerData* GetExtraData(ElementPosition objectPosition, LevelElement::Type kind) const;
    int GetBlocksAmount() const;
    int GetSpawnersAmount() const;
    // Passengers under a crate; a hidden wall or spawner is not a crate.
    int GetCratesAmount() const;

    static bool IsBlock(LevelElement::Type type);

private:
    bool playable = true;
    std::string sourceName;
};

}  // namespace curbside
