/*
 * Lists the passengers and their cells in matching order, permutes only the cells, then gives
 * passenger i the cell now at index i. Busy is raised once the use is accepted, and dropped by a
 * delayed call or by ResetBehavior. The delayed call holds a weak reference, so it does nothing
 * once the behaviour is gone.
 */
#include "powerups/PUShuffleBehavior.h"

#include "board/LevelController.h"
#include "board/LevelElementBehavior.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Weak.h"
#include "powerups/PUShuffleSettings.h"

#include <utility>

namespace curbside {

void PUShuffleBehavior::Initialise() {
    customSettings = dynamic_cast<PUShuffleSettings*>(settings);
}

void PUShuffleBehavior::Permute(std::vector<ElementPosition>& places) {
    for (int n = static_cast<int>(places.size()); n >= 2; --n) {
        // The upper bound is exclusive, so k can equal n - 1 and leave a cell where it is. With
        // three cells, k comes from 0 to 2, then from 0 to 1.
        const int k = engine::Random::Range(0, n);
        std::swap(places[static_cast<std::size_t>(n - 1)], places[static_cast<std::size_t>(k)]);
    }
}

bool PUShuffleBehavior::Activate() {
    if (!LevelController::IsStageLoaded()) return false;
    std::vector<LevelElementBehavior*> passengers = LevelController::GetActiveBlocks(true);
    // One passenger has nobody to swap with, so the use is refused before busy is raised or
    // anything moves.
    if (passengers.size() < 2) return false;
    SetBusy(true);
    places.clear();
    for (LevelElementBehavior* passenger : passengers) places.push_back(passenger->GetElementPosition());
    Permute(places);
    for (std::size_t i = 0; i < passengers.size(); ++i) {
        LevelElementBehavior* passenger = passengers[i];
        passenger->transform()->SetLocalScale(glm::vec3(0.0f));
        passenger->transform()->SetPosition(LevelController::GetPosition(places[i]));
        passenger->SetPosition(places[i]);
        // The cells keep holding passengers, but not of the same colours: the map follows, so
        // that whatever reads a cell's kind reads the passenger standing there.
        LevelController::SetElementType(places[i], passenger->ElementType());
        passenger->PlaySpawnAnimation(engine::Random::Range(MIN_GROW_DELAY, MAX_GROW_DELAY));
    }
    // Called after the loop, when every listed cell already has its new type.
    LevelController::OnMapChanged(false);
    engine::Weak<PUShuffleBehavior> self(this);
    delayTweenCase = Tween::DelayedCall(BUSY_DURATION, [self] {
        if (PUShuffleBehavior* shuffle = self.Get()) shuffle->SetBusy(false);
    });
    return true;
}

void PUShuffleBehavior::ResetBehavior() {
    // A call left pending could clear the busy flag of a later use.
    KillActive(delayTweenCase);
    SetBusy(false);
}

}  // namespace curbside
