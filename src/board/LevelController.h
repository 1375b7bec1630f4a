#pragma once
// The board's owner during play, one per game, reached through static members. It picks the
// level the save asks for, builds the live map from the record and keeps the set of passengers
// that can leave up to date after every change of the map.

#include "board/ElementPosition.h"
#include "board/ElementTypeMap.h"
#include "board/LevelData.h"
#include "board/LevelDatabase.h"
#include "board/LevelElement.h"
#include "board/LevelSave.h"
#include "core/tween/Callbacks.h"
#include "engine/Behaviour.h"

#include <glm/vec3.hpp>
#include <map>
#include <vector>

namespace curbside {

class LevelController : public engine::Behaviour {
public:
    static constexpr float DEFAULT_LEVEL_ELEMENT_SIZE = 1.0f;
    static constexpr float DEFAULT_START_Z = 4.5f;
    static constexpr float DEFAULT_POS_Y = 0.0f;

    // Authored fields, set by the scene assembly before the controller initialises.
    LevelDatabase database;
    float levelElementSize = DEFAULT_LEVEL_ELEMENT_SIZE;
    float startZ = DEFAULT_START_Z;
    float posY = DEFAULT_POS_Y;

    // Once, at game start: takes the level progress from the save and registers the kinds.
    void Initialise();
    // Builds the level the save selects; synchronous, onLoaded runs before it returns.
    void LoadLevel(const SimpleCallback& onLoaded);
    void UnloadStage();
    // The player advances: the displayed number goes up and the save is marked for a write.
    static void AdjustLevelNumber();
    // Recomputes the passengers that can leave and their walks.
    static void OnMapChanged(bool firstSpawn);
    // The dock is full: the level is lost.
    static void OnSlotsFilled();

    static LevelController* Instance() { return instance; }
    static bool IsStageLoaded() { return isStageLoaded; }
    static const LevelData* LoadedStageData() { return loadedLevelData; }
    static const ElementTypeMap& LevelMap() { return levelMap; }
    // The level progress record, fetched from the save on first use.
    static LevelSave& Progress();
    static int RealLevelNumber();
    static int DisplayLevelNumber();
    // The loaded level's coin reward, -1 while none is loaded.
    static int CurrentReward();
    static float StartZ();
    static float PosY();

    // World position of a cell: columns centred on x = 0, row 0 half a cell inside startZ,
    // rows growing toward -z; (x, -1) is the exit point of column x.
    static glm::vec3 GetPosition(int x, int y);
    static glm::vec3 GetPosition(ElementPosition position) { return GetPosition(position.x, position.y); }
    // The caller makes sure the cell is on the board.
    static LevelElement::Type GetElementType(ElementPosition position) { return levelMap[position]; }
    static bool IsNeighbor(ElementPosition basePosition, ElementPosition neighborPosition);
    static bool HasEmptyNeighbor(ElementPosition basePosition);

    // The passengers that can leave after the last map change, in availability order, and the
    // walk of each (cells, the exit point last).
    static const std::vector<ElementPosition>& AvailableElements() { return availableElements; }
    static const std::vector<std::vector<ElementPosition>>& AvailablePaths() { return availablePaths; }
    static const LevelElement* GetRegisteredElement(LevelElement::Type type);

    void OnDestroy() override;
    static void ResetStatics();

private:
    void RegisterElements();
    // The index the save selects; stored as the real level number.
    int PickLevel();
    // A fresh map of the loaded record's size with every authored cell written in.
    static void BuildMap();
    // Writes one authored cell into the map; an off-board cell is reported and skipped.
    static bool SpawnLevelObject(const ElementData& objectData);

    static inline LevelController* instance = nullptr;
    static inline bool isStageLoaded = false;
    static inline const LevelData* loadedLevelData = nullptr;
    static inline LevelSave* levelSave = nullptr;
    static inline ElementTypeMap levelMap;
    static inline int levelWidth = 0;
    static inline int levelHeight = 0;
    static inline std::map<LevelElement::Type, const LevelElement*> levelElementsLink;
    static inline std::vector<ElementPosition> availableElements;
    static inline std::vector<std::vector<ElementPosition>> availablePaths;
};

}  // namespace curbside
