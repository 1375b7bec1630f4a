/*
 * Picks a colour and a number of passengers, takes them out of play, shrinks them and delivers
 * them to the bus or the dock. Activate chooses with ChooseBusGroup or ChooseDockGroup and gathers
 * with Collect; each finished shrink calls OnShrunk, which boards the passenger or hands it to
 * SendAside. busMode and targetBus are kept as members because delivery happens later, in tween
 * callbacks. Those callbacks hold weak references, so they do nothing once their target is gone.
 */
#include "powerups/PUHintBehavior.h"

#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "board/SpawnerElementBehavior.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "dock/BusBehavior.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "flow/GameController.h"
#include "powerups/PUHintSettings.h"

namespace curbside {

// Needs InitialiseSettings to have run; the cast gives null for settings of another class.
void PUHintBehavior::Initialise() {
    customSettings = dynamic_cast<PUHintSettings*>(settings);
}

// Both outputs may be written even when this returns false, so they count only after true. A bus
// with nobody left to wait for gives 0, and the hint is declined.
bool PUHintBehavior::ChooseBusGroup(LevelElement::Type& colour, int& needed) {
    BusBehavior* bus = EnvironmentBehavior::CollectingBus();
    if (!bus || !bus->IsAvailableToEnter()) return false;
    colour = bus->Type();
    // A bus whose last seat is taken by a passenger still walking to its door needs nobody.
    needed = BusBehavior::SEATS_COUNT - bus->PassengersCount();
    targetBus = bus;
    return needed > 0;
}

bool PUHintBehavior::ChooseDockGroup(LevelElement::Type& colour, int& needed) {
    std::vector<BaseCharacterBehavior*> group = DockBehavior::GetHintCharacters();
    if (group.empty()) {
        std::vector<LevelElementBehavior*> blocks = LevelController::GetActiveBlocks(true);
        if (blocks.empty()) return false;
        const int count = static_cast<int>(blocks.size());
        const int index = count == 1 ? 0 : engine::Random::Range(0, count - 1);
        colour = blocks[static_cast<std::size_t>(index)]->ElementType();
        needed = GROUP_SIZE;
    } else {
        colour = group.front()->ElementType();
        // Passengers already in the dock count towards the group: with two there, GROUP_SIZE - 2
        // more are needed.
        needed = GROUP_SIZE - static_cast<int>(group.size());
    }
    // The whole remainder must fit in the free slots before any passenger is taken from the board.
    return needed > 0 && DockBehavior::GetSlotsAvailable() >= needed;
}

// Passengers on the board go first and spawners only cover the shortage: with 3 needed and 2 on
// the board, one is drawn from a spawner. The result may hold fewer than needed, and Activate
// still proceeds unless it is empty.
void PUHintBehavior::Collect(LevelElement::Type colour, int needed) {
    collected.clear();
    for (LevelElementBehavior* element : LevelController::GetLevelElementsByType(colour)) {
        if (static_cast<int>(collected.size()) >= needed) return;
        if (auto* passenger = dynamic_cast<BaseCharacterBehavior*>(element)) collected.push_back(passenger);
    }
    for (LevelElementBehavior* element : LevelController::GetLevelElementsByType(LevelElement::Type::Spawner)) {
        auto* spawner = dynamic_cast<SpawnerElementBehavior*>(element);
        // The size is tested before TryToRemoveElement, so a spawner loses nothing once the group
        // is full.
        while (spawner && static_cast<int>(collected.size()) < needed && spawner->TryToRemoveElement(colour)) {
            auto* made =
                dynamic_cast<BaseCharacterBehavior*>(LevelController::SpawnLevelObject(colour, glm::vec3(0.0f)));
            if (!made) continue;
            // A passenger made here was never seen on the board, so it starts at zero size; its
            // shrink shows nothing but still leads to OnShrunk like the others.
            made->transform()->SetLocalScale(glm::vec3(0.0f));
            collected.push_back(made);
        }
        if (static_cast<int>(collected.size()) >= needed) return;
    }
}

bool PUHintBehavior::Activate() {
    if (!LevelController::IsStageLoaded()) return false;
    busMode = GameController::Data().activateVehicles;
    LevelElement::Type colour = LevelElement::Type::Empty;
    int needed = 0;
    if (!(busMode ? ChooseBusGroup(colour, needed) : ChooseDockGroup(colour, needed))) return false;
    if (colour == LevelElement::Type::Empty) return false;
    Collect(colour, needed);
    // Nothing of the colour anywhere: nothing to do, so nothing is spent.
    if (collected.empty()) return false;
    // From here on the use goes through: Activate returns true and PUController takes a unit.
    SetBusy(true);
    KillActive(scaleTweenCases);
    scaleTweenCases.clear();
    shrinking.clear();
    for (BaseCharacterBehavior* passenger : collected) {
        // Taken out of play at once: a tap or a map change must not send it off while it shrinks.
        passenger->MarkAsSubmitted();
        passenger->Unhighlight();
        passenger->DisableEffect();
        engine::Weak<PUHintBehavior> self(this);
        engine::Weak<BaseCharacterBehavior> weak(passenger);
        shrinking.push_back(weak);
        scaleTweenCases.push_back(DOScale(passenger->transform(), glm::vec3(0.0f), SCALE_DURATION)
                                      ->SetEasing(Ease::Type::CircOut)
                                      ->OnComplete([self, weak] {
                                          PUHintBehavior* hint = self.Get();
                                          BaseCharacterBehavior* shrunk = weak.Get();
                                          if (hint && shrunk) hint->OnShrunk(shrunk);
                                      }));
    }
    engine::Weak<PUHintBehavior> self(this);
    // The busy state ends on its own timer and does not wait for the shrink callbacks.
    disableTweenCase = Tween::DelayedCall(BUSY_DURATION, [self] {
        if (PUHintBehavior* hint = self.Get()) hint->SetBusy(false);
    });
    return true;
}

void PUHintBehavior::OnShrunk(BaseCharacterBehavior* passenger) {
    // Removed from the list before delivery, so that a later ResetBehavior does not change the
    // scale of a passenger that has already been passed on.
    std::erase_if(shrinking,
                  [passenger](const engine::Weak<BaseCharacterBehavior>& w) { return w.Get() == passenger; });
    LevelController::RemoveUnplayableElement(passenger);
    if (!busMode) return SendAside(passenger);
    BusBehavior* bus = targetBus.Get();
    // The dock may have filled the bus meanwhile, or it may have gone.
    if (bus && bus == EnvironmentBehavior::CollectingBus() && bus->HasAvailableSit() &&
        bus->Type() == passenger->ElementType()) {
        bus->CollectInstant(passenger);
        return;
    }
    SendAside(passenger);
}

// Tries three outcomes in order: a dock slot, the passenger's own cell if it is still empty, and
// finally deactivation with an error in the log.
void PUHintBehavior::SendAside(BaseCharacterBehavior* passenger) {
    DockBehavior* dock = LevelController::Dock();
    if (dock && !dock->IsFilled()) {
        passenger->PlaySpawnAnimation(0.0f);
        dock->SubmitToSlot(passenger, true);
        return;
    }
    const ElementPosition cell = passenger->GetElementPosition();
    // Contains comes first so that the type is looked up only for a cell on the map.
    if (LevelController::LevelMap().Contains(cell) &&
        LevelController::GetElementType(cell) == LevelElement::Type::Empty) {
        // Reverses the mark Activate set, as the passenger is going back into play.
        passenger->ResetSubmitState();
        passenger->PlaySpawnAnimation(0.0f);
        LevelController::PlaceElementOnMap(passenger, cell);
        return;
    }
    engine::Log::Error("[Power Ups]: The hinted {0} has nowhere to go; it leaves the level.", passenger->name());
    passenger->gameObject()->SetActive(false);
}

void PUHintBehavior::ResetBehavior() {
    // The shrinks are stopped first, so that none of them delivers a passenger after the level has
    // gone.
    KillActive(scaleTweenCases);
    scaleTweenCases.clear();
    // A pooled passenger comes back at full size next time.
    for (const engine::Weak<BaseCharacterBehavior>& weak : shrinking)
        if (BaseCharacterBehavior* passenger = weak.Get()) passenger->transform()->SetLocalScale(glm::vec3(1.0f));
    shrinking.clear();
    KillActive(disableTweenCase);
    targetBus = nullptr;
    // SetBusy also marks the behaviour dirty, so its button is redrawn.
    SetBusy(false);
}

}  // namespace curbside
