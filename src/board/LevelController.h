#pragma once
// The board's owner during play, one per game, reached through static members. It registers the
// element kinds and effects of the database, builds the live map and the element objects from
// the level the save selects, keeps exactly the passengers that can leave highlighted after every
// change of the map, takes the taps the passengers accept and turns the dock's signals into a win
// or a loss.

#include "board/ElementPosition.h"
#include "board/ElementTypeMap.h"
#include "board/LevelData.h"
#include "board/LevelDatabase.h"
#include "board/LevelElement.h"
#include "board/LevelSave.h"
#include "board/SpecialEffectType.h"
#include "board/TileData.h"
#include "board/TileManager.h"
#include "core/tween/Callbacks.h"
#include "economy/SkinTab.h"
#include "engine/Behaviour.h"
#include "engine/Prefab.h"
#include "powerups/LevelTutorial.h"

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace curbside {

class BaseCharacterBehavior;
class DockBehavior;
class ElementSpecialEffect;
class EnvironmentBehavior;
class LevelElementBehavior;

class LevelController : public engine::Behaviour {
public:
    static constexpr float DEFAULT_LEVEL_ELEMENT_SIZE = 1.0f;
    static constexpr float DEFAULT_START_Z = 4.5f;
    static constexpr float DEFAULT_POS_Y = 0.0f;

    // Authored fields, set by the scene assembly before the controller initialises.
    LevelDatabase database;
    TileManager tileManager;
    float levelElementSize = DEFAULT_LEVEL_ELEMENT_SIZE;
    float startZ = DEFAULT_START_Z;
    float posY = DEFAULT_POS_Y;
    // The floor tile set when no stage environment brings its own.
    TileData tileData;
    // The special effect templates, one per effect kind (the first of a kind wins).
    std::vector<engine::Prefab> effectTemplates;

    // Once, at game start: registries, pools and the floor tiles' pools.
    void Initialise();
    // Builds the level the save selects; synchronous, onLoaded runs before it returns.
    void LoadLevel(const SimpleCallback& onLoaded);
    void UnloadStage();
    // Plays this level instead of the database's choice, and stays on it (a level designer's
    // play-test): the player's progress is neither read nor advanced.
    void SetPlayTestLevel(LevelData level);
    static bool IsPlayTest() { return instance && instance->playTestLevel.has_value(); }
    // The player advances: the displayed number goes up and the save is marked for a write.
    static void AdjustLevelNumber();
    // A skin was selected. A world: its environment replaces the current one and the floor is
    // laid again for the board as it stands; the dock (with whoever waits in it) moves over to
    // the new scenery, and the buses drive on. A bus skin leaves the scenery alone.
    void ChangeEnvironment(SkinTab tab);
    void ChangeEnvironment() { ChangeEnvironment(SkinTab::World); }

    // Board queries.
    static glm::vec3 GetPosition(int x, int y);
    static glm::vec3 GetPosition(ElementPosition position) { return GetPosition(position.x, position.y); }
    // The caller makes sure the cell is on the board.
    static LevelElement::Type GetElementType(ElementPosition position) { return levelMap[position]; }
    static LevelElementBehavior* GetLevelElement(ElementPosition position);
    static std::vector<LevelElementBehavior*> GetNeighborBehaviours(ElementPosition position);
    static bool IsNeighbor(ElementPosition basePosition, ElementPosition neighborPosition);
    static bool HasEmptyNeighbor(ElementPosition basePosition);
    static std::vector<LevelElementBehavior*> GetActiveBlocks(bool ignoreSpecialEffects);
    static std::vector<LevelElementBehavior*> GetLevelElementsByType(LevelElement::Type type);
    static ElementSpecialEffect* GetSpecialEffect(SpecialEffectType type);
    static const LevelElement* GetRegisteredElement(LevelElement::Type type);

    // Board changes.
    static LevelElementBehavior* SpawnLevelObject(const ElementData& objectData, bool overrideExisting,
                                                  bool recalculateMap);
    static LevelElementBehavior* SpawnLevelObject(LevelElement::Type type, ElementPosition position,
                                                  bool overrideExisting, bool recalculateMap);
    // An element object at a world position, outside the map.
    static LevelElementBehavior* SpawnLevelObject(LevelElement::Type type, const glm::vec3& worldPosition);
    static void PlaceElementOnMap(LevelElementBehavior* element, ElementPosition position);
    // Writes a cell's kind without touching the elements (a power-up moved or reserved it).
    static void SetElementType(ElementPosition position, LevelElement::Type type) {
        if (levelMap.Contains(position)) levelMap[position] = type;
    }
    static void RemoveUnplayableElement(LevelElementBehavior* element);
    // Keeps exactly the passengers that can leave highlighted, then tells every element.
    static void OnMapChanged(bool firstSpawn);

    // Play.
    // A tap may send one more passenger off: the dock has a free slot for it besides those
    // already promised to the passengers on their way.
    static bool SubmitIsAllowed();
    // Passengers that have left their cells and are not in the dock yet: walking to it, or
    // waiting at the exit for a slot.
    static int PassengersOnTheirWay();
    static void OnElementClicked(BaseCharacterBehavior* element, ElementPosition position);
    static void SubmitElement(BaseCharacterBehavior* element, ElementPosition position);
    static void OnElementSubmittedToSlot(BaseCharacterBehavior* element, bool instant);
    static void OnSlotsFilled();
    void OnMatchCompleted();
    static void OnMatchComplete();
    // Everything has settled: no passenger walks, slides or boards, no spawner is about to
    // release, no bus drives and no boarding is about to happen.
    static bool IsBoardIdle();
    // The stage environment (road, bus route, dock) and its dock; null in a scene without one.
    static EnvironmentBehavior* Environment() { return environment; }
    static DockBehavior* Dock();

    static LevelController* Instance() { return instance; }
    // The loaded level's tutorial; null before the controller initialised.
    static LevelTutorial* Tutorial() { return instance ? &instance->levelTutorial : nullptr; }
    static bool IsStageLoaded() { return isStageLoaded; }
    static const LevelData* LoadedStageData() { return loadedLevelData; }
    static const ElementTypeMap& LevelMap() { return levelMap; }
    static int LevelWidth() { return levelWidth; }
    static int LevelHeight() { return levelHeight; }
    static const std::vector<LevelElementBehavior*>& LevelElements() { return levelElements; }
    static const std::vector<LevelElementBehavior*>& HighlightedElements() { return highlightedElements; }
    // The cells of the passengers that could leave after the last map change.
    static const std::vector<ElementPosition>& AvailableElements() { return availableElements; }
    // The level progress record, fetched from the save on first use.
    static LevelSave& Progress();
    static int RealLevelNumber();
    static int DisplayLevelNumber();
    // The loaded level's coin reward, -1 while none is loaded.
    static int CurrentReward();
    static float StartZ();
    static float PosY();

    void LateUpdate() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    void RegisterElements();
    void RegisterEffects();
    // The level to build: the play-test level, or the index the save selects (stored as the real
    // level number), stepping over files that could not be read.
    const LevelData& PickLevel();
    void BuildBoard();
    static void UpdateHighlights(bool firstSpawn);
    static LevelElementBehavior* TakeFromPool(const LevelElement& kind, const glm::vec3& worldPosition);
    static void ReportUnregistered(LevelElement::Type type);
    void InstantiateEnvironment();
    const TileData& CurrentTileData() const;
    static bool DockIsSettled();
    static bool BusesAreSettled();
    // Passengers that reached the exit while the dock was full go in as soon as a slot frees.
    static void ResubmitWaiting();

    std::optional<LevelData> playTestLevel;
    LevelTutorial levelTutorial;
    std::vector<engine::GameObject*> effectTemplateObjects;
    int productSelectedListener = 0;

    static inline LevelController* instance = nullptr;
    static inline EnvironmentBehavior* environment = nullptr;
    static inline bool isStageLoaded = false;
    static inline const LevelData* loadedLevelData = nullptr;
    static inline LevelSave* levelSave = nullptr;
    static inline ElementTypeMap levelMap;
    static inline int levelWidth = 0;
    static inline int levelHeight = 0;
    static inline std::vector<LevelElementBehavior*> levelElements;
    static inline std::vector<LevelElementBehavior*> highlightedElements;
    static inline std::vector<BaseCharacterBehavior*> waitingForSlot;  // in order of arrival
    static inline std::vector<LevelElementBehavior*> nextHighlighted;  // reused by every map change
    static inline std::vector<ElementPosition> availableElements;
    static inline std::map<LevelElement::Type, const LevelElement*> levelElementsLink;
    static inline std::map<SpecialEffectType, ElementSpecialEffect*> levelEffectsLink;
    static inline std::vector<LevelElement::Type> reportedUnregistered;
};

}  // namespace curbside
