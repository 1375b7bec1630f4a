#pragma once
// A headless road for the bus tests: a runtime with the pool registry and the tween host, an
// environment with its four route points along the road, and a bus skin whose templates (one
// per colour) are small buses built inactive, as the shipped ones are. Passengers are stand-ins
// whose walk to the door ends only when the test says so.

#include "board/BaseCharacterBehavior.h"
#include "core/init/TweenInitModule.h"
#include "core/pool/PoolManager.h"
#include "dock/BusBehavior.h"
#include "dock/BusData.h"
#include "dock/BusStateMachine.h"
#include "dock/EnvironmentBehavior.h"
#include "economy/SkinStoreController.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Runtime.h"

#include <glm/geometric.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace curbside::test {

// A passenger whose walk is held until Arrive: the bus's arrival step is kept, not run.
class StandInPassenger : public BaseCharacterBehavior {
public:
    std::vector<glm::vec3> lastPath;
    SimpleCallback pendingArrival;
    int walks = 0;
    int submittedToBus = 0;

    void OnElementClicked(bool) override {}
    void OnElementSubmittedToBus() override { ++submittedToBus; }
    void MoveTo(std::vector<glm::vec3> path, bool, SimpleCallback onCompleted) override {
        lastPath = std::move(path);
        pendingArrival = std::move(onCompleted);
        ++walks;
    }
    void Arrive() {
        SimpleCallback arrival = std::move(pendingArrival);
        pendingArrival = {};
        if (arrival) arrival();
    }

    static StandInPassenger* Make(const std::string& name = "Passenger") {
        return engine::GameObject::Create(name)->AddComponent<StandInPassenger>();
    }
};

inline constexpr glm::vec3 SPAWN_POINT{-16.0f, 0.0f, 10.0f};
inline constexpr glm::vec3 WAIT_POINT{-6.0f, 0.0f, 10.0f};
inline constexpr glm::vec3 COLLECT_POINT{0.0f, 0.0f, 10.0f};
inline constexpr glm::vec3 EXIT_POINT{16.0f, 0.0f, 10.0f};

// A bus template of one colour; "variant" tells the skins apart by the clones' names.
inline engine::Prefab TestBusTemplate(LevelElement::Type type, const std::string& variant, bool withAnimator) {
    std::string name = variant + " " + LevelElement::TypeName(type);
    const float seatY = variant == "Shiny" ? 0.8f : 0.5f;
    return engine::Prefab(name, [name, withAnimator, seatY](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create(name, parent);
        root->SetActive(false);
        auto* bus = root->AddComponent<BusBehavior>();
        root->AddComponent<BusStateMachine>();
        // The body a new bus skin swaps in, named after its skin.
        engine::GameObject::Create("Graphics", root->transform());
        engine::GameObject* door = engine::GameObject::Create("Door", root->transform());
        door->transform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
        bus->enterPosition = door->transform();
        for (int i = 0; i < BusBehavior::SEATS_COUNT; ++i) {
            engine::GameObject* seat = engine::GameObject::Create("Seat", root->transform());
            seat->transform()->SetLocalPosition({-1.0f + static_cast<float>(i), seatY, 0.0f});
            bus->seats.push_back(seat->transform());
        }
        if (withAnimator) {
            auto* animator = root->AddComponent<engine::Animator>();
            auto still = [](engine::Transform&, float, float) {};
            animator->AddState("Idle", 1.0f, true, still);
            animator->AddState("Drive", 1.0f, true, still);
            animator->AddState("Stop", 0.2f, false, still);
            animator->SetDefaultState("Idle");
            animator->AddTransition(
                "", "Drive", {{engine::Animator::Condition::Kind::Trigger, engine::Animator::StringToHash("Start")}});
            animator->AddTransition(
                "", "Stop", {{engine::Animator::Condition::Kind::Trigger, engine::Animator::StringToHash("Break")}});
            bus->animator = animator;
        }
        return root;
    });
}

inline engine::Prefab TestBusSkin(const std::string& variant, const std::vector<LevelElement::Type>& types,
                                  bool withAnimator = false) {
    std::vector<BusData::BusPrefab> entries;
    for (LevelElement::Type type : types) entries.push_back({TestBusTemplate(type, variant, withAnimator), type});
    return engine::Prefab(variant + " Buses", [entries](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Buses", parent);
        root->AddComponent<BusData>()->busData = entries;
        return root;
    });
}

inline const std::vector<LevelElement::Type> BUS_COLOURS = {
    LevelElement::Type::Block_Red, LevelElement::Type::Block_Green, LevelElement::Type::Block_Blue};

// The road on a runtime of its own, or on one the test made (for a whole game scene).
class BusRoad {
public:
    static constexpr double FRAME = 0.02;

    explicit BusRoad(bool withAnimator = false) : ownRuntime(std::make_unique<engine::Runtime>()) {
        engine::GameObject::Create("Pool Manager")->AddComponent<PoolManager>();
        TweenInitModule().CreateComponent();
        Build(withAnimator, true, true);
    }
    // On a runtime (and a pool registry and tween host) that already exist.
    struct Existing {};
    // registerSkin false: the bus skin is the one the test selected; initialise false: the test
    // initialises the environment itself.
    BusRoad(Existing, bool registerSkin, bool initialise) { Build(false, registerSkin, initialise); }

    EnvironmentBehavior* environment = nullptr;

    void Step(int frames = 1) {
        Runtime().StepFrames(frames, FRAME);
        stepped += frames;
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / FRAME + 0.5)); }
    // Frame by frame until the predicate holds; false when it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 1000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            Step();
            if (predicate()) return true;
        }
        return false;
    }
    // Game time stepped by this road.
    double Now() const { return stepped * FRAME; }
    static engine::Runtime& Runtime() { return *engine::Runtime::Current(); }

    static BusState State(BusBehavior* bus) { return bus->StateMachine()->CurrentState(); }
    static bool IsAt(BusBehavior* bus, const glm::vec3& point) {
        return glm::distance(bus->transform()->position(), point) <= BusBehavior::POINT_DISTANCE;
    }
    // The active bus of the colour, or null.
    static BusBehavior* Bus(LevelElement::Type type) {
        for (BusBehavior* bus : EnvironmentBehavior::ActiveBuses())
            if (bus->Type() == type) return bus;
        return nullptr;
    }
    static int ActiveCount() { return static_cast<int>(EnvironmentBehavior::ActiveBuses().size()); }

    // The queue started as a level load starts it.
    static void StartQueue(const std::vector<LevelElement::Type>& queue) {
        EnvironmentBehavior::SetBusQueue(queue);
        EnvironmentBehavior::StartSpawningBusses();
    }
    // Three stand-ins collected by the bus; each arrives when the test says.
    static std::vector<StandInPassenger*> CollectThree(BusBehavior* bus) {
        std::vector<StandInPassenger*> riders;
        for (int i = 0; i < BusBehavior::SEATS_COUNT; ++i) {
            riders.push_back(StandInPassenger::Make("Rider " + std::to_string(i)));
            bus->Collect(riders.back());
        }
        return riders;
    }

private:
    void Build(bool withAnimator, bool registerSkin, bool initialise) {
        if (registerSkin)
            SkinStoreController::RegisterSkin(SkinTab::Bus, TestBusSkin("Plain", BUS_COLOURS, withAnimator));
        engine::GameObject* root = engine::GameObject::Create("Environment");
        root->SetActive(false);
        environment = root->AddComponent<EnvironmentBehavior>();
        auto point = [root](const char* name, const glm::vec3& at) {
            engine::GameObject* object = engine::GameObject::Create(name, root->transform());
            object->transform()->SetPosition(at);
            return object->transform();
        };
        environment->busSpawnPos = point("Spawn", SPAWN_POINT);
        environment->busWaitPos = point("Wait", WAIT_POINT);
        environment->busCollectPos = point("Collect", COLLECT_POINT);
        environment->busExitPos = point("Exit", EXIT_POINT);
        root->SetActive(true);
        if (initialise) EnvironmentBehavior::InitialiseEnvironment();
    }

    std::unique_ptr<engine::Runtime> ownRuntime;
    int stepped = 0;
};

}  // namespace curbside::test
