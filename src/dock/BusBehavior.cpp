/*
 * Carries out what the bus's states ask for: drives between the environment's points, boarding,
 * and the return to an empty, hidden bus. OnEnable starts the machine, whose states then call
 * Spawn and the MoveTo methods; each drive passes through Move, which replaces the one held in
 * moveCase. A passenger enters the passengers list when collected but raises seatedCount only in
 * Seat, so the difference between the two is the number still walking. Clear ends the trip,
 * whether the exit was reached or there was no environment to drive through.
 */
#include "dock/BusBehavior.h"

#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "dock/BusStateMachine.h"
#include "dock/EnvironmentBehavior.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace curbside {

namespace {
const char* const START_TRIGGER = "Start";
const char* const BREAK_TRIGGER = "Break";
}  // namespace

// Looked up on first use and again if the held machine is gone, so it doesn't matter which of the
// two components was added first.
BusStateMachine* BusBehavior::StateMachine() {
    if (!stateMachine) stateMachine = GetComponent<BusStateMachine>();
    return stateMachine.Get();
}

void BusBehavior::OnEnable() {
    BusStateMachine* machine = StateMachine();
    if (!machine) {
        engine::Log::Error("[Bus]: {0} has no state machine; it stays where it is.", name());
        return;
    }
    // Must come before StartMachine, which refuses to run while the start state isn't registered.
    // If Awake has bound the bus already, this does nothing.
    machine->Bind(this);
    machine->StartMachine();
}

void BusBehavior::OnDisable() {
    // A drive left running would finish later on a bus that may be back on the road by then.
    KillDrive();
    if (BusStateMachine* machine = StateMachine()) machine->StopMachine();
}

bool BusBehavior::IsNear(const glm::vec3& point) const {
    return glm::distance(transform()->position(), point) <= POINT_DISTANCE;
}

// A pooled bus comes back with the state of its last trip, so its list, count and door are reset
// here. Without an environment it keeps its position but is still emptied.
void BusBehavior::Spawn() {
    if (EnvironmentBehavior* environment = EnvironmentBehavior::Current())
        transform()->SetPosition(environment->BusSpawnPos());
    passengers.clear();
    seatedCount = 0;
    isAvailableToEnter = false;
}

void BusBehavior::MoveToWaitingPos() {
    // The place is claimed at departure, not on arrival, so a bus spawned during the drive doesn't
    // head for it too.
    EnvironmentBehavior::AssignWaitingBus(this);
    if (EnvironmentBehavior* environment = EnvironmentBehavior::Current())
        Move(environment->BusWaitPos(), DRIVE_DURATION, {});
}

void BusBehavior::MoveToCollectingPos() {
    EnvironmentBehavior::AssignCollectingBus(this);
    // Freed only if this bus holds it: one coming straight from the spawn point never had the
    // waiting place, and another bus may be standing there.
    if (EnvironmentBehavior::WaitingBus() == this) EnvironmentBehavior::RemoveWaitingBus();
    EnvironmentBehavior* environment = EnvironmentBehavior::Current();
    if (!environment) return;
    // A bus within 0.1 of the spawn point gets 2 seconds for the longer way; one coming from the
    // waiting point gets 1.
    float duration = IsNear(environment->BusSpawnPos()) ? DRIVE_FROM_SPAWN_DURATION : DRIVE_DURATION;
    engine::Weak<BusBehavior> self(this);
    Move(environment->BusCollectPos(), duration, [self] {
        if (BusBehavior* bus = self.Get()) bus->MakeAvailable();
    });
}

// With three collected and two seated the bus still opens, and the last Seat closes it. With three
// collected and three seated it stays closed, which lets the collecting state finish.
void BusBehavior::MakeAvailable() {
    // A bus filled on its way in (the Hint seats passengers at once) has nobody left to wait for.
    isAvailableToEnter = HasAvailableSit() || seatedCount < PassengersCount();
    if (EnvironmentBehavior::IsWaitingPlaceAvailable()) EnvironmentBehavior::SpawnNextBusFromQueue();
}

void BusBehavior::Collect(BaseCharacterBehavior* passenger) {
    if (!passenger || !HasAvailableSit()) {
        engine::Log::Error("[Bus]: {0} can't take {1}.", name(), passenger ? "another passenger" : "a null passenger");
        return;
    }
    // The seat is reserved before the walk begins, so a fourth passenger is refused even while the
    // first three are still on their way.
    passengers.push_back(passenger);
    const int seatIndex = PassengersCount() - 1;
    glm::vec3 door = enterPosition ? enterPosition->position() : transform()->position();
    engine::Weak<BusBehavior> self(this);
    engine::Weak<BaseCharacterBehavior> walker(passenger);
    // Either object may be gone when the walk ends, so the callback holds weak handles and the
    // seat number instead of raw pointers.
    passenger->MoveTo({door}, false, [self, walker, seatIndex] {
        BusBehavior* bus = self.Get();
        BaseCharacterBehavior* arrived = walker.Get();
        // The bus may have been cleared, and its seats given to others, during the walk.
        if (!bus || !arrived || seatIndex >= bus->PassengersCount() || bus->passengers[seatIndex] != arrived) return;
        bus->Seat(arrived, seatIndex);
    });
}

// Skips the door and the walk, and doesn't ask whether the bus is open, so it can fill one that is
// still driving in.
void BusBehavior::CollectInstant(BaseCharacterBehavior* passenger) {
    if (!passenger || !HasAvailableSit()) {
        engine::Log::Error("[Bus]: {0} can't take {1}.", name(), passenger ? "another passenger" : "a null passenger");
        return;
    }
    passengers.push_back(passenger);
    Seat(passenger, PassengersCount() - 1);
}

void BusBehavior::Seat(BaseCharacterBehavior* passenger, int seatIndex) {
    engine::Transform* seat = seatIndex < static_cast<int>(seats.size()) ? seats[seatIndex] : nullptr;
    if (!seat) {
        engine::Log::Error("[Bus]: {0} has no seat {1}; the passenger sits on the bus itself.", name(), seatIndex);
        seat = transform();
    }
    engine::Transform* body = passenger->transform();
    // Parented to the seat so that the passenger rides along when the bus drives out.
    body->SetParent(seat);
    body->SetPosition(seat->position());
    body->SetEulerAngles(SEATED_EULER_ANGLES);
    passenger->PlaySpawnAnimation(0.0f);
    passenger->OnElementSubmittedToBus();
    ++seatedCount;
    // Closed only once the last collected passenger has sat down, in whatever order they arrive:
    // a bus that closed on its third boarding would drive off with a passenger still walking.
    if (!HasAvailableSit() && seatedCount >= PassengersCount()) isAvailableToEnter = false;
}

void BusBehavior::MoveToExit() {
    LevelController::OnMatchComplete();
    // The win that report may bring can unload the road at once; a cleared bus stays cleared.
    if (!gameObject()->activeInHierarchy()) return;
    // The place is freed as the exit drive begins, so the next bus can come in while this one is
    // leaving.
    EnvironmentBehavior::RemoveCollectingBus();
    EnvironmentBehavior* environment = EnvironmentBehavior::Current();
    if (!environment) {
        Clear();
        return;
    }
    engine::Weak<BusBehavior> self(this);
    Move(environment->BusExitPos(), DRIVE_DURATION, [self] {
        if (BusBehavior* bus = self.Get()) bus->Clear();
    });
}

void BusBehavior::Clear() {
    KillDrive();
    isAvailableToEnter = false;
    // Passengers belong to pools and live for the whole run.
    for (BaseCharacterBehavior* passenger : passengers) {
        // Detached before the bus is hidden, or the passenger would remain a child of this bus
        // when it is next used.
        passenger->transform()->SetParent(nullptr);
        passenger->gameObject()->SetActive(false);
    }
    passengers.clear();
    seatedCount = 0;
    // The deactivation below leads to OnDisable, which then finds no drive to kill and a machine
    // already stopped.
    if (BusStateMachine* machine = StateMachine()) machine->StopMachine();
    gameObject()->SetActive(false);
}

void BusBehavior::Move(const glm::vec3& position, float duration, SimpleCallback onReached) {
    KillDrive();
    // Gathers the tweens created up to EndTweenCaseCollection, so KillDrive cancels the movement
    // and the delayed "Break" trigger together.
    moveCase = Tween::BeginTweenCaseCollection();
    engine::Weak<engine::Animator> driver(animator);
    if (engine::Animator* a = driver.Get()) a->SetTrigger(START_TRIGGER);
    TweenCase::Ptr drive = DOMove(transform(), position, duration)->SetEasing(Ease::Type::QuadOutIn);
    if (onReached) drive->OnComplete(std::move(onReached));
    if (driver) {
        // A drive of 1 second triggers "Break" at 0.9, one of 2 seconds at 1.9.
        Tween::DelayedCall(duration - BREAK_LEAD_TIME, [driver] {
            if (engine::Animator* a = driver.Get()) a->SetTrigger(BREAK_TRIGGER);
        });
    }
    Tween::EndTweenCaseCollection();
}

// False before the first drive and after KillDrive, which drops the collection.
bool BusBehavior::IsDriving() const {
    return moveCase && !moveCase->IsComplete();
}

void BusBehavior::KillDrive() {
    if (!moveCase) return;
    if (!moveCase->IsComplete()) moveCase->Kill();
    moveCase.reset();
}

}  // namespace curbside
