#pragma once
// One bus of one colour, taken from its colour's pool by the environment. Its BusStateMachine
// (on the same object) takes it from the spawn point to the waiting point, the collecting point
// and the exit; the bus claims and frees the environment's two places on the way, opens for
// boarding when it arrives at the collecting point, and closes when its last seat is taken and
// that passenger has sat down.
//
// The machine starts (at Spawning) every time the pool activates the bus, the first time
// included: templates are built inactive, so the first activation is the pool's. It stops when
// the bus is deactivated, which also ends a drive under way.

#include "board/LevelElement.h"
#include "core/tween/Callbacks.h"
#include "core/tween/TweenCaseCollection.h"
#include "engine/Behaviour.h"
#include "engine/Weak.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace curbside {

class BaseCharacterBehavior;
class BusStateMachine;

class BusBehavior : public engine::Behaviour {
public:
    static constexpr int SEATS_COUNT = 3;
    static constexpr float DRIVE_FROM_SPAWN_DURATION = 2.0f;
    static constexpr float DRIVE_DURATION = 1.0f;
    // Within this distance a bus stands at a point.
    static constexpr float POINT_DISTANCE = 0.1f;
    // The "Break" trigger comes this long before a drive ends.
    static constexpr float BREAK_LEAD_TIME = 0.1f;
    static constexpr glm::vec3 SEATED_EULER_ANGLES{0.0f, 90.0f, 0.0f};

    engine::Transform* enterPosition = nullptr;  // authored: the door
    engine::Animator* animator = nullptr;        // authored, optional: triggers "Start", "Break"
    std::vector<engine::Transform*> seats;       // authored, in boarding order, at least three

    LevelElement::Type Type() const { return type; }
    void SetType(LevelElement::Type value) { type = value; }

    bool IsAvailableToEnter() const { return isAvailableToEnter; }
    // Passengers count from the moment they are collected, while they still walk to the door.
    int PassengersCount() const { return static_cast<int>(passengers.size()); }
    bool HasAvailableSit() const { return PassengersCount() < SEATS_COUNT; }
    // Those collected that have sat down.
    int SeatedCount() const { return seatedCount; }
    const std::vector<BaseCharacterBehavior*>& Passengers() const { return passengers; }

    void Spawn();
    void MoveToWaitingPos();
    void MoveToCollectingPos();
    void MakeAvailable();
    void Collect(BaseCharacterBehavior* passenger);
    void CollectInstant(BaseCharacterBehavior* passenger);
    void MoveToExit();
    void Clear();
    // One drive; a drive under way is cancelled, its completion step with it.
    void Move(const glm::vec3& position, float duration, SimpleCallback onReached);
    bool IsDriving() const;

    // The machine on this object, null without one.
    BusStateMachine* StateMachine();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Seat(BaseCharacterBehavior* passenger, int seatIndex);
    void KillDrive();
    bool IsNear(const glm::vec3& point) const;

    LevelElement::Type type = LevelElement::Type::Empty;
    std::vector<BaseCharacterBehavior*> passengers;
    int seatedCount = 0;
    bool isAvailableToEnter = false;
    std::shared_ptr<TweenCaseCollection> moveCase;
    engine::Weak<BusStateMachine> stateMachine;
};

}  // namespace curbside
