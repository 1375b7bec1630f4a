#pragma once
// The row of waiting slots between the board and the road, one at a time, reached through static
// members. It decides where a newcomer stands (at the end of the first run of its own kind),
// keeps the row packed to the front, hands passengers to the bus at the collecting place (bus
// mode) or pops three of a kind standing side by side (dock-only mode, where the row grows by
// three temporary slots while such a triple is pending), remembers the last passenger it took
// for Undo, answers the Hint queries and reports a full dock that nothing can leave as a loss.
//
// Its slots are the active SlotBehavior components under it, ordered by decreasing world x.

#include "core/tween/TweenCase.h"
#include "engine/Behaviour.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace curbside {

class BaseCharacterBehavior;
class LevelController;
class SlotBehavior;
class SlotCase;

class DockBehavior : public engine::Behaviour {
public:
    enum class MoveType { Submit = 0, Shift = 1 };

    static constexpr int LATE_CHECK_FRAMES = 15;
    static constexpr int EXTENSION_SLOTS = 3;
    static constexpr int MAX_ADDED_DEPTH = 2;
    static constexpr float MATCH_SCALE = 1.3f;
    static constexpr float MATCH_DURATION = 0.3f;
    static constexpr float MATCH_PARTICLE_DURATION = 1.0f;
    static constexpr float MATCH_PARTICLE_Z_OFFSET = -0.2f;
    static constexpr float OVERLAY_Z = 1.0f;
    static constexpr const char* TEMP_SLOT_NAME = "Temp Slot";
    static constexpr const char* MATCH_PARTICLE_NAME = "Slot Highlight";

    static DockBehavior* Instance() { return instance; }

    // Takes over as the current dock, remembers where it stands and lists its slots.
    void Initialise(LevelController* levelController);

    // Places the passenger (walking there, or at once when instant). False, logged, when there is
    // no room or the passenger is already in the dock; the caller checks IsFilled first.
    bool SubmitToSlot(BaseCharacterBehavior* passenger, bool instant);
    // The last slot is taken (also when the dock has no slots: nothing fits).
    bool IsFilled() const;
    // Slot 0 is free; the row is always packed to the front.
    bool IsEmpty() const;

    static BaseCharacterBehavior* LastPickedObject() { return instance ? instance->lastPickedObject : nullptr; }
    // Takes the last submitted passenger out of its slot (it stays visible) and packs the row;
    // the caller moves it back to the board.
    static void RemoveLastPicked();
    // The passengers of the kind the dock holds most of (ties: the kind standing first), in slot
    // order; empty for an empty dock.
    static std::vector<BaseCharacterBehavior*> GetHintCharacters();
    static int GetSlotsAvailable();

    // Bus mode boards what it can and answers false; dock-only mode answers whether a triple
    // stands in the row, popping it when remove is set.
    bool CheckMatch(bool remove);
    // The loss check of every LATE_CHECK_FRAMES-th frame; a second call in the same frame does
    // nothing.
    void LateFrameCheck();
    static void OnMovementEnded(SlotCase* slotCase, MoveType moveType);

    // Level unload: every passenger in the dock is hidden and let go, the row shrinks back.
    void DisposeQuickly();
    void DisableRevert() { lastPickedObject = nullptr; }
    void SetOverlayPosition();
    void SetDefaultPosition();
    void MyDebug();

    // Spreads the row and grows its pads by that factor about the dock's centre, so that the
    // camera can keep the dock readable however far back a large board puts it. The standing
    // points follow, and so does every passenger standing in the dock.
    void SetRowScale(float scale);
    float RowScale() const;

    static const std::vector<SlotBehavior*>& Slots() { return slots; }
    int AddedDepth() const { return addedDepth; }
    glm::vec3 DefaultContainerPosition() const { return defaultContainerPosition; }

    // Where a newcomer of this passenger's kind would stand, or -1 when nowhere.
    static int CalculateIndexSlots(const BaseCharacterBehavior* passenger);
    // Moves every passenger forward into the free slots in front of it.
    static void ShiftAllLeft();

    void LateUpdate() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    using SlotCasePtr = std::shared_ptr<SlotCase>;

    static bool IsBusMode();
    static bool IsSameKind(const SlotCase* a, const SlotCase* b);
    static void Place(SlotBehavior* slot, SlotCasePtr slotCase, bool instant);
    static void Insert(SlotCasePtr slotCase, int index, bool instant);
    static SlotBehavior* FindSlotOf(const BaseCharacterBehavior* passenger);
    // The newcomer just placed at index makes its run of a kind a whole number of threes.
    static bool CompletesTriple(int index);

    void OnMoveEnded();
    static bool AnyCaseBusy();
    void CheckBusMatch();
    bool CheckDockMatch(bool remove);
    void RemoveMatch(const std::vector<SlotCasePtr>& run);
    void FinishMatch(const std::vector<SlotCasePtr>& run);
    void ReportSlotsFilled();
    void ReportMatchCompleted();

    void AddTemporarySlots();
    // Takes up to count trailing temporary slots off the row, stopping at one that holds a
    // passenger or that a passenger on its way to the dock counts on, and brings addedDepth in
    // line with the temporary slots left.
    void RemoveTemporarySlots(int count);
    void RemoveAllTemporarySlots();
    static int TemporarySlotCount();

    LevelController* levelController = nullptr;
    glm::vec3 defaultContainerPosition{0.0f};
    BaseCharacterBehavior* lastPickedObject = nullptr;
    int addedDepth = 0;
    std::uint64_t lastCheckedFrame = UINT64_MAX;
    std::vector<TweenCase::Ptr> matchTweens;

    static inline DockBehavior* instance = nullptr;
    static inline std::vector<SlotBehavior*> slots;
};

}  // namespace curbside
