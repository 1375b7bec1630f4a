/*
 * Runs the board of the loaded level, from picking its record to deciding that it is won or lost.
 * LoadLevel fills levelMap, which holds the kind in each cell, and levelElements, which holds the
 * live objects; OnMapChanged then works out who can leave and tells the objects. A tapped
 * passenger goes through SubmitElement, which frees its cell, and later through
 * OnElementSubmittedToSlot, which takes it off the list and gives it to the dock. The board's
 * state is static and shared, so Initialise has to run before a level is loaded, and map and list
 * have to change together.
 */
#include "board/LevelController.h"

#include "board/BaseCharacterBehavior.h"
#include "board/ElementSpecialEffect.h"
#include "board/LevelElementBehavior.h"
#include "board/MapUtils.h"
#include "board/RaycastController.h"
#include "board/SpawnerElementBehavior.h"
#include "core/audio/AudioController.h"
#include "core/audio/Vibration.h"
#include "core/pool/Pool.h"
#include "core/save/SaveController.h"
#include "dock/BusBehavior.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SlotBehavior.h"
#include "dock/SlotCase.h"
#include "economy/SkinStoreController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "flow/GameController.h"
#include "powerups/PUController.h"
#include "powerups/PUUIController.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(LevelController);

// The lists and links hold plain pointers to board objects, database entries and effect templates,
// so they are emptied together with the instance that those belong to.
void LevelController::ResetStatics() {
    instance = nullptr;
    environment = nullptr;
    isStageLoaded = false;
    loadedLevelData = nullptr;
    levelSave = nullptr;
    levelMap = ElementTypeMap();
    levelWidth = levelHeight = 0;
    levelElements.clear();
    highlightedElements.clear();
    waitingForSlot.clear();
    nextHighlighted.clear();
    availableElements.clear();
    levelElementsLink.clear();
    levelEffectsLink.clear();
    reportedUnregistered.clear();
}

// The order matters: kinds and effects are registered before a level can spawn them, and the world
// is made before the dock and the tile set, since both are taken from it.
void LevelController::Initialise() {
    instance = this;
    levelSave = &LevelSave::Acquire();
    levelTutorial = LevelTutorial();
    // joins here: the game page is looked up.
    database.Initialise();
    RegisterElements();
    RegisterEffects();
    // Subscribed before the environment's own handler, so that a new world stands before the
    // buses hear of the selection.
    productSelectedListener =
        SkinStoreController::AddProductSelectedListener([this](SkinTab tab) { ChangeEnvironment(tab); });
    // May leave environment null, when no world skin is selected or its object is unusable. The
    // board then runs without dock and buses, which is why callers test for both.
    InstantiateEnvironment();
    if (environment) EnvironmentBehavior::InitialiseEnvironment();
    if (DockBehavior* dock = Dock()) dock->Initialise(this);
    tileManager.Init(CurrentTileData());
}

void LevelController::InstantiateEnvironment() {
    engine::Prefab skin = SkinStoreController::GetSelectedPrefab(SkinTab::World);
    engine::GameObject* object = skin ? engine::Instantiate(skin) : nullptr;
    environment = object ? object->GetComponent<EnvironmentBehavior>() : nullptr;
    if (object && !environment) {
        engine::Log::Error("[Level Controller]: The world skin {0} has no environment behaviour.", skin.name());
        engine::Destroy(object);
    }
    if (environment)
        if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = environment->skyColor;
}

// The world's own tile set goes first; the controller's is the fallback when there is no world.
const TileData& LevelController::CurrentTileData() const {
    return environment ? environment->EnvironmentTileData() : tileData;
}

DockBehavior* LevelController::Dock() {
    return environment ? environment->Dock() : nullptr;
}

// The first entry of a kind wins, and a duplicate is reported without being initialised. The link
// stores addresses of the database's own entries, so that list must not be rebuilt while the link
// is in use.
void LevelController::RegisterElements() {
    levelElementsLink.clear();
    for (LevelElement& element : database.LevelElements()) {
        if (levelElementsLink.count(element.ElementType())) {
            engine::Log::Error("[Level Controller]: Level element with type {0} has duplicates in the database!",
                               LevelElement::TypeName(element.ElementType()));
            continue;
        }
        element.Initialise();
        levelElementsLink[element.ElementType()] = &element;
    }
}

void LevelController::RegisterEffects() {
    levelEffectsLink.clear();
    // Destroying the old holders first lets this run again without piling up templates. The link
    // was emptied just before, so it keeps no pointer to them.
    for (engine::GameObject* old : effectTemplateObjects) engine::Destroy(old);
    effectTemplateObjects.clear();
    for (const engine::Prefab& prefab : effectTemplates) {
        // The template lives inactive under the controller; clones are made from its builder.
        engine::GameObject* holder = engine::GameObject::Create(prefab.name() + " (template)", transform());
        // Switched off before the template is made under it, so the template is never active in
        // the scene.
        holder->SetActive(false);
        engine::GameObject* object = engine::Instantiate(prefab, holder->transform());
        auto* effect = object ? object->GetComponent<ElementSpecialEffect>() : nullptr;
        // Recorded before the checks below, so that a rejected template's holder is also destroyed
        // at the next registration.
        effectTemplateObjects.push_back(holder);
        if (!effect) {
            engine::Log::Error("[Level Controller]: The effect template {0} has no effect behaviour.", prefab.name());
            continue;
        }
        effect->SetSourcePrefab(prefab);
        if (levelEffectsLink.count(effect->EffectType())) {
            engine::Log::Error("[Level Controller]: Element effect with type {0} has duplicates in the database!",
                               SpecialEffectName(effect->EffectType()));
            continue;
        }
        levelEffectsLink[effect->EffectType()] = effect;
    }
}

// Takes effect at the next LoadLevel, where it goes before the database and leaves the stored
// progress as it is.
void LevelController::SetPlayTestLevel(LevelData level) {
    playTestLevel = std::move(level);
}

// Without a level to load it returns early: the callback does not run and a stage already loaded
// stays as it is. Otherwise the old stage is cleared before the new one is built, because both use
// the same static lists.
void LevelController::LoadLevel(const SimpleCallback& onLoaded) {
    if (database.IsEmpty() && !playTestLevel) {
        engine::Log::Error("[Level Controller]: The level database has no level to load.");
        return;
    }
    loadedLevelData = &PickLevel();
    if (isStageLoaded) UnloadStage();
    BuildBoard();
    // BuildBoard spawns without recalculating, so this one pass finds the passengers that can
    // leave once the whole board stands.
    OnMapChanged(true);
    tileManager.GenerateTileMap(levelMap);
    levelTutorial.Initialise(loadedLevelData->TutorialSteps());
    if (environment) {
        EnvironmentBehavior::SetBusQueue(loadedLevelData->BusSpawnQueue());
        EnvironmentBehavior::StartSpawningBusses();
    }
    if (PUUIController* panel = PUController::PowerUpsUIController()) panel->OnLevelStarted(Progress().RealLevelNumber);
    isStageLoaded = true;
    RaycastController::Enable();
    if (onLoaded) onLoaded();
}

// Needs at least one level in the database unless a play-test level is set, since the clamp below
// has count - 1 as its upper bound; LoadLevel checks this first. The play-test level returns
// before the progress is touched.
const LevelData& LevelController::PickLevel() {
    if (playTestLevel) return *playTestLevel;
    LevelSave& progress = Progress();
    int count = static_cast<int>(database.Levels().size());
    int index = 0;
    // Each unreadable file met moves the player one level on, as if it were won: the stored
    // numbers keep naming the same boards.
    for (int attempt = 0; attempt <= count; ++attempt) {
        index = database.GetRandomLevelIndex(progress.DisplayLevelNumber, progress.RealLevelNumber,
                                             progress.ReplayingLevelAgain);
        // Keeps the index inside the list: with 10 levels, an index of 12 becomes 9.
        index = std::clamp(index, 0, count - 1);
        const LevelData& level = database.GetLevel(index);
        if (level.IsPlayable()) break;
        engine::Log::Warning("[Level Controller]: Level {0} ({1}) could not be read; it is skipped.", index + 1,
                             level.SourceName());
        progress.ReplayingLevelAgain = false;
        // The larger of the two numbers is raised, so progress never goes back. Display number 4
        // with unreadable index 4 becomes 5; display number 12 with index 3 becomes 13.
        progress.DisplayLevelNumber = std::max(progress.DisplayLevelNumber, index) + 1;
        SaveController::MarkAsSaveIsRequired();
    }
    progress.RealLevelNumber = index;
    // The loop makes at most count + 1 attempts, so a database with no readable level cannot hang
    // it; the last index tried is then returned.
    return database.GetLevel(index);
}

// Expects loadedLevelData to be set, for the sizes here and for the width that GetPosition centres
// the board by. Clearing the reported kinds lets a new level warn about them again.
void LevelController::BuildBoard() {
    levelElements.clear();
    highlightedElements.clear();
    waitingForSlot.clear();
    levelWidth = loadedLevelData->Width();
    levelHeight = loadedLevelData->Height();
    levelMap = ElementTypeMap(levelWidth, levelHeight);
    reportedUnregistered.clear();
    for (const ElementData& data : loadedLevelData->ElementsData()) SpawnLevelObject(data, false, false);
}

void LevelController::UnloadStage() {
    if (!isStageLoaded) return;
    // Lowered before the teardown, so that from here IsBoardIdle answers false and LateUpdate
    // sends no waiting passenger to the dock.
    isStageLoaded = false;
    levelTutorial.Unload();
    // The elements are unloaded without regard to who was highlighted, so Unhighlight has to cope
    // with one that never was.
    for (LevelElementBehavior* element : levelElements) {
        element->Unload();
        element->DisableEffect();
        element->Unhighlight();
        element->gameObject()->SetActive(false);
    }
    highlightedElements.clear();
    levelElements.clear();
    waitingForSlot.clear();
    // Passengers in the dock have already left levelElements, so the loop above did not reach them
    // and the dock clears its own.
    if (DockBehavior* dock = Dock()) dock->DisposeQuickly();
    if (environment) EnvironmentBehavior::UnloadSpawnedBusses();
    PUController::ResetBehaviors();
}

// Gives an object ready for Initialise, or null with a logged reason when the kind has no template
// or the template lacks a board behaviour.
LevelElementBehavior* LevelController::TakeFromPool(const LevelElement& kind, const glm::vec3& worldPosition) {
    Pool* pool = kind.Pool();
    engine::GameObject* object = pool ? pool->GetPooledObject(true) : nullptr;
    if (!object) {
        engine::Log::Error("[Level Controller]: Level element with type {0} has no template to take an object from.",
                           LevelElement::TypeName(kind.ElementType()));
        return nullptr;
    }
    auto* element = object->GetComponent<LevelElementBehavior>();
    if (!element) {
        engine::Log::Error("[Level Controller]: The template of {0} has no board element behaviour.",
                           LevelElement::TypeName(kind.ElementType()));
        // The object was taken from the pool but cannot be used, so it is hidden again.
        object->SetActive(false);
        return nullptr;
    }
    // A pooled object may still stand where it was last used, so both position and rotation are
    // set; its scale is not touched here.
    object->transform()->SetPositionAndRotation(worldPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return element;
}

// Warns once per kind and level: thirty cells of one unknown kind give one line in the log.
void LevelController::ReportUnregistered(LevelElement::Type type) {
    if (std::find(reportedUnregistered.begin(), reportedUnregistered.end(), type) != reportedUnregistered.end()) return;
    reportedUnregistered.push_back(type);
    engine::Log::Warning("[Level Controller]: Level element with type {0} isn't registered; its cells stay blocked.",
                         LevelElement::TypeName(type));
}

LevelElementBehavior* LevelController::SpawnLevelObject(const ElementData& objectData, bool, bool recalculateMap) {
    ElementPosition position = objectData.Position();
    if (!levelMap.Contains(position)) {
        engine::Log::Error("[Level Controller]: Object's ({0} {1}) position is out of the range of the level.",
                           LevelElement::TypeName(objectData.ElementType()), position.ToString());
        return nullptr;
    }
    const LevelElement* kind = GetRegisteredElement(objectData.ElementType());
    // Written before the object is known to exist. If the kind is unregistered or has no template,
    // null is returned but the cell still counts as taken.
    levelMap[position] = objectData.ElementType();
    LevelElementBehavior* element = nullptr;
    if (!kind) {
        ReportUnregistered(objectData.ElementType());
    } else if ((element = TakeFromPool(*kind, GetPosition(position)))) {
        // Initialise goes first, because the extra data and the effect are put on an element that
        // already knows its kind and cell.
        element->Initialise(kind, position);
        if (const SpawnerData* extra = loadedLevelData ? loadedLevelData->GetExtraData(position, *kind) : nullptr)
            element->SetExtraData(extra);
        if (objectData.EffectType() != SpecialEffectType::None)
            if (ElementSpecialEffect* effect = GetSpecialEffect(objectData.EffectType())) effect->ApplyEffect(element);
        levelElements.push_back(element);
    }
    // Left out while a whole board is being built; a single spawn during play needs it, since a
    // new object can block the way of others.
    if (recalculateMap) OnMapChanged(false);
    return element;
}

LevelElementBehavior* LevelController::SpawnLevelObject(LevelElement::Type type, ElementPosition position,
                                                        bool overrideExisting, bool recalculateMap) {
    return SpawnLevelObject(ElementData(type, position, SpecialEffectType::None), overrideExisting, recalculateMap);
}

// For an object that stands in no cell: its position is (-1, -1) and the map stays unchanged, so
// GetLevelElement does not find it by a board cell. It is still on the list, so while it is
// playable it holds back the win.
LevelElementBehavior* LevelController::SpawnLevelObject(LevelElement::Type type, const glm::vec3& worldPosition) {
    const LevelElement* kind = GetRegisteredElement(type);
    if (!kind) return nullptr;
    LevelElementBehavior* element = TakeFromPool(*kind, worldPosition);
    if (!element) return nullptr;
    element->Initialise(kind, ElementPosition(-1, -1));
    levelElements.push_back(element);
    return element;
}

// For an element that already exists and is not on the list yet, as no check for a duplicate is
// made. The element must already carry this position itself, since the highlight pass looks it up
// by its own cell and not by the argument.
void LevelController::PlaceElementOnMap(LevelElementBehavior* element, ElementPosition position) {
    if (!element) return;
    if (!levelMap.Contains(position)) {
        engine::Log::Error("[Level Controller]: Object's ({0} {1}) position is out of the range of the level.",
                           LevelElement::TypeName(element->ElementType()), position.ToString());
        return;
    }
    levelMap[position] = element->ElementType();
    levelElements.push_back(element);
    OnMapChanged(false);
}

// The element may still be in highlightedElements here. If its cell is valid, the recalculation no
// longer finds it on the list, takes its highlight away and drops it.
void LevelController::RemoveUnplayableElement(LevelElementBehavior* element) {
    std::erase(levelElements, element);
    if (element && MapUtils::ValidatePos(element->GetElementPosition())) {
        levelMap[element->GetElementPosition()] = LevelElement::Type::Empty;
        OnMapChanged(false);
    }
}

// Has to follow a change of the map, or highlights and spawners keep acting on the old one. The
// highlights are finished before the elements are told, so an element that spawns another and
// calls this again from OnMapUpdated finds the shared lists free.
void LevelController::OnMapChanged(bool firstSpawn) {
    MapUtils::GetAvailableElementsNew(levelMap, availableElements);
    UpdateHighlights(firstSpawn);
    // By index: a spawner that releases at once adds to the list while it is walked.
    for (std::size_t i = 0; i < levelElements.size(); ++i)
        if (!levelElements[i]->IsSubmitted()) levelElements[i]->OnMapUpdated();
}

// Compares the old highlights with the new ones, so that a passenger that stays playable does not
// restart its animation. If A and B were highlighted and now B and C can leave, B is moved over
// untouched, C is highlighted, and A, left in the old list, is unhighlighted.
void LevelController::UpdateHighlights(bool firstSpawn) {
    nextHighlighted.clear();
    for (const ElementPosition& cell : availableElements) {
        LevelElementBehavior* element = GetLevelElement(cell);
        if (!element) continue;
        auto kept = std::find(highlightedElements.begin(), highlightedElements.end(), element);
        if (kept != highlightedElements.end())
            highlightedElements.erase(kept);
        else
            element->Highlight(firstSpawn);
        nextHighlighted.push_back(element);
    }
    for (LevelElementBehavior* element : highlightedElements) element->Unhighlight();
    // Swapping keeps the storage of both lists for the next pass.
    highlightedElements.swap(nextHighlighted);
    nextHighlighted.clear();
}

// With 3 free slots and 2 passengers walking, 3 > 2 lets one more go; with 3 walking, the next tap
// is refused. Without a dock there is no limit to keep.
bool LevelController::SubmitIsAllowed() {
    DockBehavior* dock = Dock();
    if (!dock) return true;
    // Every passenger on its way holds a slot: a quick hand cannot send more than the dock takes.
    return !dock->IsFilled() && DockBehavior::GetSlotsAvailable() > PassengersOnTheirWay();
}

int LevelController::PassengersOnTheirWay() {
    // A passenger stays on the board's list, marked submitted, until the dock takes it.
    return static_cast<int>(std::count_if(levelElements.begin(), levelElements.end(),
                                          [](const LevelElementBehavior* e) { return e->IsSubmitted(); }));
}

void LevelController::OnElementClicked(BaseCharacterBehavior* element, ElementPosition position) {
    if (instance) instance->levelTutorial.OnElementClicked(element, position);
}

void LevelController::SubmitElement(BaseCharacterBehavior* element, ElementPosition position) {
    if (!element) return;
    // Marked first: from here GetLevelElement skips the passenger, and PassengersOnTheirWay counts
    // it as holding a slot.
    element->MarkAsSubmitted();
    engine::Log::Info("[Level Controller]: {0} departs from {1}", LevelElement::TypeName(element->ElementType()),
                      position.ToString());
    if (levelMap.Contains(position)) levelMap[position] = LevelElement::Type::Empty;
    // The neighbours hear of it after the cell is freed but before the recalculation, so whatever
    // they change on the board is included in that one pass. The loop runs over a copy, so a
    // neighbour may change levelElements meanwhile.
    for (LevelElementBehavior* neighbor : GetNeighborBehaviours(position))
        neighbor->OnNeighborPicked(position, element->ElementType());
    OnMapChanged(false);
    if (instance) instance->levelTutorial.OnElementSubmitted(element, position);
}

// Called when a passenger reaches the exit. Until the dock takes it, it stays on levelElements as
// submitted, which holds back the win and keeps its slot counted.
void LevelController::OnElementSubmittedToSlot(BaseCharacterBehavior* element, bool instant) {
    if (!element) return;
    DockBehavior* dock = Dock();
    if (!dock) return;
    if (dock->IsFilled()) {
        // Taps keep room for every walker, so only a dock that shrank under it gets here. The
        // passenger waits at the exit, still on the board's list (the level is not won without
        // it), and goes in when a slot frees; a dock that stays full loses by its own checks.
        if (std::find(waitingForSlot.begin(), waitingForSlot.end(), element) == waitingForSlot.end()) {
            engine::Log::Warning("[Level Controller]: the dock is full; {0} waits at the exit for a slot.",
                                 LevelElement::TypeName(element->ElementType()));
            waitingForSlot.push_back(element);
        }
        return;
    }
    std::erase(waitingForSlot, element);
    // Taken off the list before the dock gets it. If its arrival completes a match, the win check
    // must not still find it on the board, and it must not count both as walking and as docked.
    std::erase(levelElements, static_cast<LevelElementBehavior*>(element));
    dock->SubmitToSlot(element, instant);
}

// First come, first served. The dock is asked again before each passenger, because the one just
// sent in may have filled it.
void LevelController::ResubmitWaiting() {
    DockBehavior* dock = Dock();
    while (dock && !waitingForSlot.empty() && !dock->IsFilled()) {
        BaseCharacterBehavior* element = waitingForSlot.front();
        waitingForSlot.erase(waitingForSlot.begin());
        engine::Log::Info("[Level Controller]: a slot is free; {0} goes into the dock.",
                          LevelElement::TypeName(element->ElementType()));
        std::erase(levelElements, static_cast<LevelElementBehavior*>(element));
        dock->SubmitToSlot(element, false);
    }
}

void LevelController::OnSlotsFilled() {
    // The dock reports a full row at every check while it lasts; only the first one is a loss.
    if (!GameController::IsGameActive()) return;
    Vibration::Vibrate(Vibration::VibrationIntensity::Hard);
    GameController::LoseGame();
}

void LevelController::OnMatchComplete() {
    if (instance) instance->OnMatchCompleted();
}

// A match wins the level only if it leaves the dock empty and no playable element on the list,
// which includes passengers still walking or waiting at the exit.
void LevelController::OnMatchCompleted() {
    Vibration::Vibrate(Vibration::VibrationIntensity::Light);
    BaseCharacterBehavior::PlayBoardSound(AudioController::sounds().matchSound);
    DockBehavior* dock = Dock();
    if (dock && !dock->IsEmpty()) return;
    for (LevelElementBehavior* element : levelElements)
        if (element->IsPlayableElement()) return;
    GameController::WinGame();
}

// True when nothing will change without the player: no one is walking, no power-up is busy, no
// spawner is about to release, and dock and buses are at rest.
bool LevelController::IsBoardIdle() {
    // A passenger walking to the dock, or waiting at the exit for a slot, is still to come.
    if (!isStageLoaded || PassengersOnTheirWay() > 0 || PUController::AnyBusy()) return false;
    for (LevelElementBehavior* element : levelElements) {
        auto* spawner = dynamic_cast<SpawnerElementBehavior*>(element);
        if (!spawner || !spawner->IsPlayableElement()) continue;
        // A playable spawner facing an empty cell is about to fill it, so the board is not idle
        // yet. One whose front cell is taken or off the board is waiting and does not count.
        ElementPosition front = spawner->SpawnerOffset();
        if (levelMap.Contains(front) && levelMap[front] == LevelElement::Type::Empty) return false;
    }
    return DockIsSettled() && BusesAreSettled();
}

bool LevelController::DockIsSettled() {
    if (!Dock()) return true;
    for (const SlotBehavior* slot : DockBehavior::Slots()) {
        const SlotCase* held = slot->GetSlotCase();
        if (held && (held->IsMoving || held->IsBeingRemoved)) return false;
    }
    return true;
}

// Covers the buses on the move, their boarding passengers, and then the bus now collecting, which
// may be about to leave or to take passengers from the dock.
bool LevelController::BusesAreSettled() {
    for (const BusBehavior* bus : EnvironmentBehavior::ActiveBuses()) {
        if (bus->IsDriving()) return false;
        for (const BaseCharacterBehavior* passenger : bus->Passengers())
            if (passenger->IsMovementActive()) return false;
    }
    BusBehavior* collecting = EnvironmentBehavior::CollectingBus();
    if (!collecting) return true;
    // A full bus leaves at its next update.
    if (!collecting->HasAvailableSit()) return false;
    // A bus that stands open while the dock holds its colour boards them at the next check.
    if (!collecting->IsAvailableToEnter()) return true;
    for (const SlotBehavior* slot : DockBehavior::Slots()) {
        const SlotCase* held = slot->GetSlotCase();
        if (held && held->Behavior() && held->Behavior()->ElementType() == collecting->Type()) return false;
    }
    return true;
}

void LevelController::ChangeEnvironment(SkinTab tab) {
    if (tab != SkinTab::World) return;
    // The dock in use moves to the new world as it is, its passengers and their moves with it.
    DockBehavior* kept = environment && DockBehavior::Instance() == environment->Dock() ? environment->Dock() : nullptr;
    // Detached before the old world is destroyed, or the dock would go with it as its child.
    if (kept) kept->transform()->SetParent(nullptr, true);
    if (environment) engine::Destroy(environment->gameObject());
    InstantiateEnvironment();
    if (environment && kept) {
        if (DockBehavior* fresh = environment->Dock()) {
            // The kept dock takes the place of the one that came with the new world, which is then
            // detached and destroyed so that one dock remains.
            kept->transform()->SetPosition(fresh->transform()->position());
            fresh->transform()->SetParent(nullptr, false);
            engine::Destroy(fresh->gameObject());
        }
        kept->transform()->SetParent(environment->transform(), true);
        environment->dock = kept;
    } else if (DockBehavior* dock = Dock()) {
        // No dock was carried over, so the new world's own one starts from scratch.
        dock->Initialise(this);
    } else if (kept) {
        // The new world could not be made, so the carried dock has nowhere to go; detached as it
        // is, nothing else would remove it.
        engine::Destroy(kept->gameObject());
    }
    // An empty map takes the old set's pieces off the board at once; its pools go a little later.
    tileManager.GenerateTileMap(ElementTypeMap());
    tileManager.Init(CurrentTileData());
    // Laid out from the live map, so a change of skin in the middle of a level shows the present
    // board.
    tileManager.GenerateTileMap(levelMap);
}

// Moves the display number on by one; the real number follows when PickLevel runs for the next
// load. A play-test does not count as progress.
void LevelController::AdjustLevelNumber() {
    if (IsPlayTest()) return;
    Progress().DisplayLevelNumber += 1;
    SaveController::MarkAsSaveIsRequired();
}

void LevelController::LateUpdate() {
    // Waiting passengers go in before the dock's check, so that check already sees them in their
    // slots.
    if (isStageLoaded) ResubmitWaiting();
    // The dock runs the same check in its own late update; twice in a frame is harmless.
    if (DockBehavior* dock = Dock()) dock->LateFrameCheck();
}

// Submitted passengers are passed over: they are still on the list after their cell was freed, and
// would hide an element that has since taken it. Null means that no element stands there.
LevelElementBehavior* LevelController::GetLevelElement(ElementPosition position) {
    for (LevelElementBehavior* element : levelElements)
        if (!element->IsSubmitted() && element->GetElementPosition() == position) return element;
    return nullptr;
}

std::vector<LevelElementBehavior*> LevelController::GetNeighborBehaviours(ElementPosition position) {
    std::vector<LevelElementBehavior*> found;
    for (const ElementPosition& cell : position.GetNeighbors()) {
        if (!levelMap.Contains(cell)) continue;
        if (LevelElementBehavior* element = GetLevelElement(cell)) found.push_back(element);
    }
    return found;
}

// Collects the passengers still on the board. With ignoreSpecialEffects set, those carrying an
// effect are left out, rather than the effect being disregarded.
std::vector<LevelElementBehavior*> LevelController::GetActiveBlocks(bool ignoreSpecialEffects) {
    std::vector<LevelElementBehavior*> found;
    for (LevelElementBehavior* element : levelElements) {
        if (element->IsSubmitted() || !LevelElement::IsCharacterElement(element->ElementType())) continue;
        if (ignoreSpecialEffects && element->SpecialEffect()) continue;
        found.push_back(element);
    }
    return found;
}

std::vector<LevelElementBehavior*> LevelController::GetLevelElementsByType(LevelElement::Type type) {
    std::vector<LevelElementBehavior*> found;
    for (LevelElementBehavior* element : levelElements)
        if (!element->IsSubmitted() && element->ElementType() == type) found.push_back(element);
    return found;
}

ElementSpecialEffect* LevelController::GetSpecialEffect(SpecialEffectType type) {
    auto found = levelEffectsLink.find(type);
    return found == levelEffectsLink.end() ? nullptr : found->second;
}

const LevelElement* LevelController::GetRegisteredElement(LevelElement::Type type) {
    auto found = levelElementsLink.find(type);
    return found == levelElementsLink.end() ? nullptr : found->second;
}

// Acquires the save on first use, so it works before Initialise and after a reset, while the two
// number getters below answer 0 until then.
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
// -1 tells that no level has been loaded, as opposed to one that pays nothing.
int LevelController::CurrentReward() {
    return loadedLevelData ? loadedLevelData->CoinsReward() : -1;
}
float LevelController::StartZ() {
    return instance ? instance->startZ : DEFAULT_START_Z;
}
float LevelController::PosY() {
    return instance ? instance->posY : DEFAULT_POS_Y;
}

// Centres the columns on x = 0 and lays the rows from StartZ towards smaller z. With size 1 and
// width 5, half is 0.5 and the offset 2.5 - 0.5 = 2, so columns 0 to 4 stand at x = -2 to 2, and
// row 0 lies at StartZ - 0.5.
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

// A neighbour beyond the edge does not count as empty, and the bounds are tested first because the
// map must not be indexed off the board.
bool LevelController::HasEmptyNeighbor(ElementPosition basePosition) {
    for (const ElementPosition& n : basePosition.GetNeighbors())
        if (levelMap.Contains(n) && levelMap[n] == LevelElement::Type::Empty) return true;
    return false;
}

void LevelController::OnDestroy() {
    // The listener holds a pointer to this controller, so it must not outlive it.
    SkinStoreController::RemoveProductSelectedListener(productSelectedListener);
    // The loaded record and the registry point into this controller's database.
    if (instance == this) ResetStatics();
}

}  // namespace curbside
