#pragma once
// A headless game scene for the dock: the scripts holder (pools, the shipped particles, a level
// controller on a board of the test's own and the game controller with the chosen mode), the
// tween host, and a dock with slots placed where the test says. Passengers are DockPassengers,
// whose walks wait until the test lets them arrive, so that "still walking" is exact.

#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "core/init/TweenInitModule.h"
#include "core/particles/ParticlesController.h"
#include "core/particles/ParticlesSettings.h"
#include "core/pool/PoolManager.h"
#include "dock/BusBehavior.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SlotBehavior.h"
#include "dock/SlotCase.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "flow/GameController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace curbside::test {

using Type = LevelElement::Type;

// A passenger whose walk ends only when the test says so.
class DockPassenger : public BaseCharacterBehavior {
public:
    struct Move {
        glm::vec3 target;
        bool isSlots;
        SimpleCallback onCompleted;
    };
    std::optional<Move> pending;
    int walks = 0;   // MoveTo with isSlots false
    int slides = 0;  // MoveTo with isSlots true
    int boarded = 0;

    void OnElementClicked(bool) override {}
    void OnElementSubmittedToBus() override { ++boarded; }
    void MoveTo(std::vector<glm::vec3> path, bool isSlots, SimpleCallback onCompleted) override {
        ++(isSlots ? slides : walks);
        pending = Move{path.empty() ? transform()->position() : path.back(), isSlots, std::move(onCompleted)};
        isMovementActive = true;
    }
    // Ends the walk under way at its target; false when there is none.
    bool Arrive() {
        if (!pending) return false;
        Move move = std::move(*pending);
        pending.reset();
        transform()->SetPosition(move.target);
        isMovementActive = false;
        if (move.onCompleted) move.onCompleted();
        return true;
    }
};

inline engine::Prefab DockPassengerPrefab() {
    return engine::Prefab("Dock Passenger", [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Dock Passenger", parent);
        root->AddComponent<DockPassenger>();
        return root;
    });
}

class DockTestWorld {
public:
    static constexpr double FRAME = 0.02;

    // board: the loaded level's cells; a passenger left on it keeps a popped triple from
    // winning the level.
    explicit DockTestWorld(bool busMode, std::vector<ElementData> board = {{Type::Block_Green, {0, 0}, {}}}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "curbside-dock-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dataFolder = pattern;
        runtime = std::make_unique<engine::Runtime>();
        engine::DataFolder::Set(dataFolder);
        BuildScene(busMode, std::move(board));
    }
    ~DockTestWorld() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataFolder, ec);
    }
    DockTestWorld(const DockTestWorld&) = delete;
    DockTestWorld& operator=(const DockTestWorld&) = delete;

    // A dock with one slot per x, made as children in this order; the dock stands at origin.
    DockBehavior* MakeDock(const std::vector<float>& xs, glm::vec3 origin = glm::vec3(0.0f)) {
        engine::GameObject* object = engine::GameObject::Create("Dock");
        object->transform()->SetPosition(origin);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            engine::GameObject* slot = engine::GameObject::Create("Slot " + std::to_string(i), object->transform());
            slot->transform()->SetLocalPosition(glm::vec3(xs[i], 0.0f, 0.0f));
            slot->AddComponent<SlotBehavior>();
        }
        auto* dock = object->AddComponent<DockBehavior>();
        dock->Initialise(LevelController::Instance());
        return dock;
    }
    // Slots at x = count-1 ... 0, one unit apart, so that slot i stands at x = count-1-i.
    DockBehavior* MakeRow(int count) {
        std::vector<float> xs;
        for (int i = 0; i < count; ++i) xs.push_back(static_cast<float>(i));
        return MakeDock(xs);
    }

    DockPassenger* Passenger(Type type) {
        engine::GameObject* object = engine::Instantiate(DockPassengerPrefab());
        object->transform()->SetPosition(glm::vec3(0.0f, 0.0f, -5.0f));
        auto* passenger = object->GetComponent<DockPassenger>();
        passenger->Initialise(LevelController::GetRegisteredElement(type), ElementPosition(-1, -1));
        passengers.push_back(passenger);
        return passenger;
    }
    // Submits a passenger of each kind and, unless walking, lets each arrive before the next.
    std::vector<DockPassenger*> Fill(DockBehavior* dock, const std::vector<Type>& kinds, bool walking = false) {
        std::vector<DockPassenger*> made;
        for (Type type : kinds) {
            DockPassenger* passenger = Passenger(type);
            EXPECT_TRUE(dock->SubmitToSlot(passenger, false));
            if (!walking) passenger->Arrive();
            made.push_back(passenger);
        }
        return made;
    }
    // Puts a passenger of each kind straight into slots 0, 1, ... (any layout, also one that
    // submissions would never make) and lets those not marked walking arrive.
    std::vector<DockPassenger*> Lay(const std::vector<Type>& kinds, const std::vector<bool>& walking = {}) {
        std::vector<DockPassenger*> laid;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            DockPassenger* passenger = Passenger(kinds[i]);
            DockBehavior::Slots()[i]->Assign(std::make_shared<SlotCase>(passenger), false);
            laid.push_back(passenger);
        }
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (i >= walking.size() || !walking[i]) laid[i]->Arrive();
        for (DockPassenger* passenger : laid) passenger->walks = passenger->slides = 0;
        return laid;
    }
    // A bus of this colour at the collecting place with seated passengers aboard already; open
    // for boarding when available, else still on its way in. It has no state machine and stays
    // where it is.
    BusBehavior* CollectingBus(Type type, int seated, bool available) {
        engine::GameObject* object = engine::GameObject::Create("Bus " + LevelElement::TypeName(type));
        object->SetActive(false);
        auto* bus = object->AddComponent<BusBehavior>();
        engine::GameObject* door = engine::GameObject::Create("Door", object->transform());
        door->transform()->SetPosition(glm::vec3(0.0f, 0.0f, 8.0f));
        bus->enterPosition = door->transform();
        for (int i = 0; i < BusBehavior::SEATS_COUNT; ++i)
            bus->seats.push_back(engine::GameObject::Create("Seat", object->transform())->transform());
        bus->SetType(type);
        for (int i = 0; i < seated; ++i) bus->CollectInstant(Passenger(type));
        if (available) bus->MakeAvailable();
        EnvironmentBehavior::AssignCollectingBus(bus);
        return bus;
    }

    // Lets every walk end, again and again, stepping frames in between (pops take 0.3 s), until
    // nothing moves or pops any more.
    void Settle(int maxFrames = 200) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            bool arrived = false;
            for (DockPassenger* passenger : passengers) arrived = passenger->Arrive() || arrived;
            if (!arrived && !AnyCaseBusy()) return;
            Step(1);
        }
        ADD_FAILURE() << "the dock did not settle";
    }
    static bool AnyCaseBusy() {
        for (SlotBehavior* slot : DockBehavior::Slots())
            if (SlotCase* held = slot->GetSlotCase(); held && (held->IsMoving || held->IsBeingRemoved)) return true;
        return false;
    }

    // The kinds standing in the slots, Empty for a free slot.
    static std::vector<Type> Kinds() {
        std::vector<Type> kinds;
        for (SlotBehavior* slot : DockBehavior::Slots())
            kinds.push_back(slot->IsOccupied() ? slot->GetSlotCase()->Behavior()->ElementType() : Type::Empty);
        return kinds;
    }
    static int SlotIndexOf(const BaseCharacterBehavior* passenger) {
        const auto& slots = DockBehavior::Slots();
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i]->IsOccupied() && slots[i]->GetSlotCase()->Behavior() == passenger) return static_cast<int>(i);
        return -1;
    }

    void Step(int frames) { runtime->StepFrames(frames, FRAME); }
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames) {
        return runtime->StepUntil(predicate, maxFrames, FRAME);
    }
    // Steps to the end of the next frame whose number is a multiple of the late check's period.
    void StepToCheckFrame() {
        do Step(1);
        while (engine::Time::frameCount() % DockBehavior::LATE_CHECK_FRAMES != 0);
    }
    static bool IsLost() { return GameController::Result() == GameController::LevelResult::Lost; }
    static bool IsWon() { return GameController::Result() == GameController::LevelResult::Won; }

    engine::LogCapture log;

private:
    void BuildScene(bool busMode, std::vector<ElementData> board) {
        engine::GameObject* initialiser = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(initialiser);
        TweenInitModule::Load().CreateComponent(initialiser);
        engine::GameObject* holder = engine::GameObject::Create(GameController::SCRIPTS_HOLDER_NAME);
        holder->SetActive(false);
        holder->AddComponent<PoolManager>();
        if (std::shared_ptr<ParticlesSettings> effects = ParticlesSettings::Load())
            holder->AddComponent<ParticlesController>()->particles = effects->particles;
        auto* levels = holder->AddComponent<LevelController>();
        for (Type type : {Type::Block_Red, Type::Block_Green, Type::Block_Pink, Type::Block_Blue, Type::Block_Yellow,
                          Type::Block_Teal, Type::Block_Purple}) {
            LevelElement kind(type, "Dock Passenger");
            kind.SetPrefab(DockPassengerPrefab());
            levels->database.levelElements.push_back(kind);
        }
        LevelData level;
        level.width = 3;
        level.height = 1;
        level.elementsData = std::move(board);
        levels->database.levels = {level};
        auto* game = holder->AddComponent<GameController>();
        game->data.activateVehicles = busMode;
        holder->SetActive(true);
        Step(1);
        EXPECT_TRUE(GameController::IsGameActive());
    }

    std::filesystem::path dataFolder;
    std::unique_ptr<engine::Runtime> runtime;
    std::vector<DockPassenger*> passengers;
};

}  // namespace curbside::test
