#include "board/LevelController.h"

#include "board/MapUtils.h"
#include "core/save/SaveController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "flow/GameController.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(LevelController);

void LevelController::ResetStatics() {
    instance = nullptr;
    isStageLoaded = false;
    loadedLevelData = nullptr;
    levelSave = nullptr;
    levelMap = ElementTypeMap();
    levelWidth = levelHeight = 0;
    levelElementsLink.clear();
    availableElements.clear();
    availablePaths.clear();
}

void LevelController::Initialise() {
    instance = this;
    levelSave = &LevelSave::Acquire();
    // joins here: the game page, the level tutorial and the kinds' pools (database.Initialise).
    RegisterElements();
    // joins here: the effect registry, the skin store's product-selected event, the stage
    // environment with its dock, and the tile manager.
}

void LevelController::RegisterElements() {
    levelElementsLink.clear();
    for (const LevelElement& element : database.LevelElements()) {
        if (levelElementsLink.count(element.ElementType())) {
            engine::Log::Error("[Level Controller]: Level element with type {0} has duplicates in the database!",
                               LevelElement::TypeName(element.ElementType()));
            continue;
        }
        levelElementsLink[element.ElementType()] = &element;
    }
}

void LevelController::LoadLevel(const SimpleCallback& onLoaded) {
    if (database.IsEmpty()) {
        engine::Log::Error("[Level Controller]: The level database has no level to load.");
        return;
    }
    loadedLevelData = &database.GetLevel(PickLevel());
    if (isStageLoaded) UnloadStage();
    BuildMap();
    OnMapChanged(true);
    // joins here: the floor tiles, the bus queue, the tutorial steps and the power-up panel.
    isStageLoaded = true;
    // joins here: tap input is enabled.
    if (onLoaded) onLoaded();
}

int LevelController::PickLevel() {
    LevelSave& progress = Progress();
    int index = database.GetRandomLevelIndex(progress.DisplayLevelNumber, progress.RealLevelNumber,
                                             progress.ReplayingLevelAgain);
    // Kept inside the list: the record names the level actually loaded even when a stored
    // number was out of range.
    index = std::clamp(index, 0, static_cast<int>(database.Levels().size()) - 1);
    progress.RealLevelNumber = index;
    return index;
}

void LevelController::BuildMap() {
    levelWidth = loadedLevelData->Width();
    levelHeight = loadedLevelData->Height();
    levelMap = ElementTypeMap(levelWidth, levelHeight);
    for (const ElementData& data : loadedLevelData->ElementsData()) SpawnLevelObject(data);
}

void LevelController::UnloadStage() {
    if (!isStageLoaded) return;
    isStageLoaded = false;
    // joins here: the element objects go back to their pools, the dock and the buses are
    // cleared and the power-ups reset.
    availableElements.clear();
    availablePaths.clear();
}

bool LevelController::SpawnLevelObject(const ElementData& objectData) {
    ElementPosition position = objectData.Position();
    if (!levelMap.Contains(position)) {
        engine::Log::Error("[Level Controller]: Object's ({0} {1}) position is out of the range of the level.",
                           LevelElement::TypeName(objectData.ElementType()), position.ToString());
        return false;
    }
    levelMap[position] = objectData.ElementType();
    // joins here: a registered kind takes its object from the pool, gets its spawner data and
    // its special effect, and joins the board's element list.
    return true;
}

void LevelController::OnMapChanged([[maybe_unused]] bool firstSpawn) {
    availableElements = MapUtils::GetAvailableElementsNew(levelMap);
    availablePaths.clear();
    availablePaths.reserve(availableElements.size());
    for (const ElementPosition& cell : availableElements)
        availablePaths.push_back(MapUtils::CalculateCellPath(cell.x, cell.y, levelMap));
    // joins here: the element objects are highlighted (firstSpawn) or unhighlighted, and every
    // element hears OnMapUpdated.
}

void LevelController::AdjustLevelNumber() {
    Progress().DisplayLevelNumber += 1;
    SaveController::MarkAsSaveIsRequired();
}

void LevelController::OnSlotsFilled() {
    // joins here: a hard vibration.
    GameController::LoseGame();
}

LevelSave& LevelController::Progress() {
    if (!levelSave) levelSave = &LevelSave::Acquire();
    return *levelSave;
}

int LevelController::RealLevelNumber() {
    return levelSave ? levelSave->RealLevelNumber : 0;
}
int LevelController::DisplayLevelNumber() {
    return levelSave ? levelSave->DisplayLevelNumber : 0;
}
int LevelController::CurrentReward() {
    return loadedLevelData ? loadedLevelData->CoinsReward() : -1;
}
float LevelController::StartZ() {
    return instance ? instance->startZ : DEFAULT_START_Z;
}
float LevelController::PosY() {
    return instance ? instance->posY : DEFAULT_POS_Y;
}

glm::vec3 LevelController::GetPosition(int x, int y) {
    float size = instance ? instance->levelElementSize : DEFAULT_LEVEL_ELEMENT_SIZE;
    float half = size / 2.0f;
    auto width = static_cast<float>(loadedLevelData ? loadedLevelData->Width() : 0);
    return {size * static_cast<float>(x) - (half * width - half), PosY(),
            (StartZ() - half) - size * static_cast<float>(y)};
}

bool LevelController::IsNeighbor(ElementPosition basePosition, ElementPosition neighborPosition) {
    auto neighbors = basePosition.GetNeighbors();
    return std::find(neighbors.begin(), neighbors.end(), neighborPosition) != neighbors.end();
}

bool LevelController::HasEmptyNeighbor(ElementPosition basePosition) {
    for (const ElementPosition& n : basePosition.GetNeighbors())
        if (levelMap.Contains(n) && levelMap[n] == LevelElement::Type::Empty) return true;
    return false;
}

const LevelElement* LevelController::GetRegisteredElement(LevelElement::Type type) {
    auto found = levelElementsLink.find(type);
    return found == levelElementsLink.end() ? nullptr : found->second;
}

void LevelController::OnDestroy() {
    // The loaded record and the registry point into this controller's database.
    if (instance == this) ResetStatics();
}

}  // namespace curbside
