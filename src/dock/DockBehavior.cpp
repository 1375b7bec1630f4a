/*
 * Keeps a packed row of waiting passengers and decides who leaves it. SubmitToSlot picks an index
 * by kind, fills that slot or pushes the others back, then scans the row: in bus mode matching
 * passengers board at once, while in dock-only mode a triple is merely noticed and pops later,
 * from a movement's end or the periodic check. Boarding, popping and undo all close their gaps
 * with ShiftAllLeft, which lets the full and empty tests read one end of the row. The slot list
 * and current dock are static, so the last dock to run Initialise owns them.
 */
#include "dock/DockBehavior.h"

#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "core/particles/ParticlesController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "dock/BusBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SlotBehavior.h"
#include "dock/SlotCase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "flow/GameController.h"

#include <algorithm>
#include <map>
#include <utility>

namespace curbside {

ENGINE_REGISTER_STATICS(DockBehavior);

namespace {

// Slots whose standing points are less than 0.01 apart in x count as level and keep the order
// they have under the dock.
bool StandsFurtherRight(const SlotBehavior* a, const SlotBehavior* b) {
    auto standingX = [](const SlotBehavior* slot) { return slot->transform()->position().x + slot->offset.x; };
    return (standingX(a) - standingX(b)) * 100.0f >= 1.0f;
}

// A stable insertion sort: the slots are few, and the level comparison above is not an order
// the standard sorts may be given.
void SortByDecreasingX(std::vector<SlotBehavior*>& list) {
    // With standing points at x 0.000, 0.006 and 0.012, each neighbouring pair is level but the
    // outer two are not, so "level" doesn't carry over from pair to pair. Swapping only neighbours
    // that clearly differ still ends, and leaves level slots in their order.
    for (std::size_t i = 1; i < list.size(); ++i)
        for (std::size_t j = i; j > 0 && StandsFurtherRight(list[j], list[j - 1]); --j) std::swap(list[j], list[j - 1]);
}

// Seats count as taken from the moment a passenger is collected, so this turns false with the
// third one collected, even while all three are still walking to the door.
bool CanBoard(const BusBehavior* bus) {
    return bus && bus->IsAvailableToEnter() && bus->HasAvailableSit();
}

}  // namespace

void DockBehavior::ResetStatics() {
    instance = nullptr;
    slots.clear();
}

void DockBehavior::Initialise(LevelController* controller) {
    instance = this;
    levelController = controller;
    defaultContainerPosition = transform()->position();
    lastPickedObject = nullptr;
    addedDepth = 0;
    slots.clear();
    // Slots that are inactive or already due for destruction stay out of the list, so no index can
    // lead to them.
    for (SlotBehavior* slot : gameObject()->GetComponentsInChildren<SlotBehavior>()) {
        if (!slot->isActiveAndEnabled() || slot->gameObject()->IsDestroyRequested()) continue;
        if (slot->IsTemporary()) {
            // Left over from a run that was never disposed of: the row starts without it.
            slot->Clear();
            engine::Destroy(slot->gameObject());
            continue;
        }
        slots.push_back(slot);
    }
    // Index 0 becomes the slot with the largest x, the front of the row; every later index
    // calculation relies on this order.
    SortByDecreasingX(slots);
    for (SlotBehavior* slot : slots) slot->Init();
    if (slots.empty()) engine::Log::Error("[Dock]: {0} has no active slots; no passenger can join it.", name());
}

// The negated comparison turns away NaN as well as zero and negative factors, and an unchanged
// factor costs nothing.
void DockBehavior::SetRowScale(float scale) {
    if (!(scale > 0.0f) || scale == RowScale()) return;
    transform()->SetLocalScale(glm::vec3(scale));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SlotBehavior* slot = slots[i];
        if (!slot->IsTemporary()) {
            // The loop has to run from front to back: a temporary slot takes its place from the
            // two slots before it, which must already have their new points. With those at x 4 and
            // 2 the step is -2 and the temporary slot lands at 0.
            slot->Init();
        } else if (i >= 2) {
            // One more step along the row, as when it was added.
            const glm::vec3 step = slots[i - 1]->Position() - slots[i - 2]->Position();
            slot->Init(slots[i - 1]->Position() + step, slot->Scale(), slot->Rotation());
            slot->transform()->SetPosition(slot->Position());
        }
        // A passenger still on its way keeps its walk and is put right by the next shuffle.
        const SlotCase* held = slot->GetSlotCase();
        if (held && held->Behavior() && !held->IsMoving && !held->IsBeingRemoved)
            held->Behavior()->transform()->SetPosition(slot->Position());
    }
}

float DockBehavior::RowScale() const {
    return transform()->localScale().x;
}

bool DockBehavior::IsBusMode() {
    return GameController::Data().activateVehicles;
}

// Compares GetLevelElement, as the choice of index does, whereas boarding and hints group
// passengers by ElementType.
bool DockBehavior::IsSameKind(const SlotCase* a, const SlotCase* b) {
    return a->Behavior()->GetLevelElement() == b->Behavior()->GetLevelElement();
}

// Looking at the last slot alone is enough only while the row is packed; code that opens a gap has
// to call ShiftAllLeft before relying on this answer.
bool DockBehavior::IsFilled() const {
    return slots.empty() || slots.back()->IsOccupied();
}

bool DockBehavior::IsEmpty() const {
    return slots.empty() || !slots.front()->IsOccupied();
}

// The index returned may be an occupied slot, which the caller must then free by pushing back. In
// a row A, A, B, free: a new A gets 2 (where B stands), a new B gets 3, and a new C gets 3 as the
// first free slot. The answer is -1 when the kind's first run reaches the last slot, or when the
// row is full and lacks the kind.
int DockBehavior::CalculateIndexSlots(const BaseCharacterBehavior* passenger) {
    if (!passenger) return -1;
    const int count = static_cast<int>(slots.size());
    for (int i = 0; i < count; ++i) {
        SlotCase* held = slots[i]->GetSlotCase();
        if (!held) return i;
        if (held->Behavior()->GetLevelElement() != passenger->GetLevelElement()) continue;
        for (int j = i + 1; j < count; ++j) {
            SlotCase* next = slots[j]->GetSlotCase();
            if (!next || next->Behavior()->GetLevelElement() != passenger->GetLevelElement()) return j;
        }
        return -1;
    }
    return -1;
}

SlotBehavior* DockBehavior::FindSlotOf(const BaseCharacterBehavior* passenger) {
    for (SlotBehavior* slot : slots)
        if (slot->IsOccupied() && slot->GetSlotCase()->Behavior() == passenger) return slot;
    return nullptr;
}

bool DockBehavior::SubmitToSlot(BaseCharacterBehavior* passenger, bool instant) {
    if (!passenger) {
        engine::Log::Error("[Dock]: No passenger to submit.");
        return false;
    }
    if (FindSlotOf(passenger)) {
        engine::Log::Error("[Dock]: {0} is already in the dock.", passenger->name());
        return false;
    }
    // The full row is ruled out first because CalculateIndexSlots doesn't do so: in a full row A,
    // A, B it would still answer 2 for a new A, and Insert would push B out of the row.
    const int index = IsFilled() ? -1 : CalculateIndexSlots(passenger);
    if (index < 0) {
        engine::Log::Error("[Dock]: There is no free slot for {0}.", passenger->name());
        return false;
    }
    auto slotCase = std::make_shared<SlotCase>(passenger);
    // Both marks are set before the case enters the row, since Place reads them to tell a
    // passenger still walking in from one that is only shifting.
    slotCase->IsMoving = true;
    slotCase->MoveType = MoveType::Submit;
    if (!slots[index]->IsOccupied())
        slots[index]->Assign(std::move(slotCase), instant);
    else
        Insert(std::move(slotCase), index, instant);
    lastPickedObject = passenger;

    // In bus mode this call may board passengers right away, the newcomer included, and then also
    // clears lastPickedObject. In dock-only mode it only asks, because the newcomer may still be
    // walking.
    const bool matchFound = CheckMatch(false);
    // Must come before CompletesTriple, which reads the case at index without a null check;
    // boarding may have emptied that slot. A full dock in bus mode is left to LateFrameCheck.
    if (IsBusMode()) return true;
    // One extension per foreseen triple: a newcomer joining nothing, or a run already counted,
    // finds the same pending triple again and adds nothing.
    if (CompletesTriple(index) && addedDepth < MAX_ADDED_DEPTH) AddTemporarySlots();
    // Tested after the row may have grown, so a newcomer that took the last slot but completed a
    // triple usually finds free slots behind it and causes no loss.
    if (!matchFound && IsFilled()) ReportSlotsFilled();
    return true;
}

bool DockBehavior::CompletesTriple(int index) {
    // A newcomer stands at the end of the first run of its kind; popping members start no run.
    const SlotCase* newcomer = slots[static_cast<std::size_t>(index)]->GetSlotCase();
    // Walking passengers count too, so the row grows before the triple has arrived. The newcomer
    // counts itself: a run of 3 or 6 answers true, a run of 4 or 5 false.
    int run = 0;
    for (int i = index; i >= 0; --i) {
        const SlotCase* held = slots[static_cast<std::size_t>(i)]->GetSlotCase();
        if (!held || held->IsBeingRemoved || !IsSameKind(held, newcomer)) break;
        ++run;
    }
    return run % EXTENSION_SLOTS == 0;
}

void DockBehavior::Place(SlotBehavior* slot, SlotCasePtr slotCase, bool instant) {
    if (slotCase->IsMoving && slotCase->MoveType == MoveType::Submit)
        slot->Assign(std::move(slotCase), instant);
    else
        slot->AssingFast(std::move(slotCase));
}

// Hands each displaced case on to the next slot until a free one absorbs it. Inserting A at 1 into
// A, B, free puts A in slot 1 and carries B to slot 2, where nothing is displaced and the loop
// ends.
void DockBehavior::Insert(SlotCasePtr slotCase, int index, bool instant) {
    SlotCasePtr carried = std::move(slotCase);
    for (std::size_t i = static_cast<std::size_t>(index); i < slots.size() && carried; ++i) {
        // The old case is taken out before the new one goes in, otherwise its place in the row
        // would be lost.
        SlotCasePtr next = slots[i]->RemoveSlot();
        Place(slots[i], std::move(carried), instant);
        carried = std::move(next);
    }
    // The caller made sure the last slot was free.
    if (carried) engine::Log::Error("[Dock]: A passenger was pushed out of the last slot.");
}

// Fills each free slot with the nearest passenger behind it, so the order is kept. From free, A,
// free, B: slot 0 takes A, slot 1 takes B, and slot 2 finds nobody, so the colours of slots 2 and
// 3 are restored.
void DockBehavior::ShiftAllLeft() {
    const int count = static_cast<int>(slots.size());
    int stoppedAt = -1;
    int lastFilled = -1;
    for (int i = 0; i < count - 1; ++i) {
        if (slots[i]->IsOccupied()) continue;
        int j = i + 1;
        while (j < count && !slots[j]->IsOccupied()) ++j;
        if (j == count) {
            stoppedAt = i;
            break;
        }
        Place(slots[i], slots[j]->RemoveSlot(), false);
        lastFilled = i;
    }
    // Negative when every slot but the last was taken from the start: nothing moved, and no
    // colours need restoring.
    const int from = stoppedAt >= 0 ? stoppedAt : lastFilled;
    if (from < 0) return;
    for (int i = from; i < count; ++i) slots[i]->RestoreColor(glm::vec4(1.0f));
}

void DockBehavior::OnMovementEnded(SlotCase* slotCase, MoveType) {
    if (instance && slotCase) instance->OnMoveEnded();
}

void DockBehavior::OnMoveEnded() {
    // Matching goes first, since a pop started here marks its members as busy and so postpones the
    // packing and shrinking below; FinishMatch then does both for that triple.
    CheckMatch(true);
    if (AnyCaseBusy()) return;
    ShiftAllLeft();
    RemoveAllTemporarySlots();
}

bool DockBehavior::AnyCaseBusy() {
    return std::any_of(slots.begin(), slots.end(), [](const SlotBehavior* slot) {
        const SlotCase* held = slot->GetSlotCase();
        return held && (held->IsMoving || held->IsBeingRemoved);
    });
}

bool DockBehavior::CheckMatch(bool remove) {
    // This guard also protects CheckDockMatch, which reads the front slot's case without testing
    // it.
    if (IsEmpty()) return false;
    if (!IsBusMode()) return CheckDockMatch(remove);
    CheckBusMatch();
    return false;
}

void DockBehavior::CheckBusMatch() {
    BusBehavior* bus = EnvironmentBehavior::CollectingBus();
    if (!CanBoard(bus)) return;
    bool boarded = false;
    for (SlotBehavior* slot : slots) {
        SlotCase* held = slot->GetSlotCase();
        if (!held || held->Behavior()->ElementType() != bus->Type()) continue;
        // The passenger is read out before the case leaves its slot, because dropping it there can
        // release the last reference to the case.
        BaseCharacterBehavior* passenger = held->Behavior();
        // The walk into the dock ends here; the bus sends the passenger on to its door.
        held->Clear(false);
        slot->RemoveSlot();
        bus->Collect(passenger);
        boarded = true;
        // Checked after each passenger, since collecting one can fill the bus: with one seat
        // already taken, two more board and a third match stays in the row.
        if (!CanBoard(bus)) break;
    }
    if (!boarded) return;
    lastPickedObject = nullptr;
    ShiftAllLeft();
}

// Scans for the first three neighbours of one kind and stops at the first free slot, behind which
// a packed row holds nobody. In A, B, B, B the run restarts at the first B and is complete at
// index 3. Without remove, walking passengers count as well.
bool DockBehavior::CheckDockMatch(bool remove) {
    std::vector<SlotCasePtr> run{slots.front()->SharedSlotCase()};
    const SlotCase* kind = run.front().get();
    for (std::size_t i = 1; i < slots.size(); ++i) {
        const SlotCasePtr& held = slots[i]->SharedSlotCase();
        if (!held) return false;
        if (run.empty()) kind = held.get();
        if (IsSameKind(held.get(), kind) && !held->IsBeingRemoved && !(held->IsMoving && remove)) {
            run.push_back(held);
            if (run.size() < static_cast<std::size_t>(EXTENSION_SLOTS)) continue;
            if (remove) RemoveMatch(run);
            return true;
        }
        run.clear();
        kind = held.get();
        if (!held->IsBeingRemoved) run.push_back(held);
    }
    return false;
}

void DockBehavior::RemoveMatch(const std::vector<SlotCasePtr>& run) {
    lastPickedObject = nullptr;
    for (const SlotCasePtr& member : run) {
        // Keeps the next scan from gathering the same three again while they swell, and makes
        // AnyCaseBusy hold back the packing.
        member->IsBeingRemoved = true;
        member->StopGrowing();
    }
    // The pop swells from the size a passenger stands at in the dock.
    auto grow = [run](float value) {
        for (const SlotCasePtr& member : run)
            member->Behavior()->transform()->SetLocalScale(glm::vec3(value * SlotCase::STANDING_SCALE));
    };
    TweenCase::Ptr tween = Tween::DoFloat(1.0f, MATCH_SCALE, MATCH_DURATION, std::move(grow));
    tween->SetEasing(Ease::Type::SineIn);
    tween->OnComplete([this, run] { FinishMatch(run); });
    // Finished pops are dropped here so the list holds just those that DisposeQuickly or OnDestroy
    // may still have to kill.
    std::erase_if(matchTweens, [](const TweenCase::Ptr& t) { return !t || t->IsCompleted() || t->IsKilling(); });
    matchTweens.push_back(std::move(tween));
}

void DockBehavior::FinishMatch(const std::vector<SlotCasePtr>& run) {
    static const int MATCH_PARTICLE = ParticlesController::GetHash(MATCH_PARTICLE_NAME);
    for (const SlotCasePtr& member : run) {
        member->IsBeingRemoved = false;
        // The slot is looked up by its case, not by a remembered index, because later submissions
        // can push the row along while the pop plays.
        auto holder = std::find_if(slots.begin(), slots.end(),
                                   [&member](SlotBehavior* slot) { return slot->SharedSlotCase() == member; });
        // Gone already (the dock was emptied meanwhile): nothing of it is ours to touch.
        if (holder == slots.end()) continue;
        engine::Transform* body = member->Behavior()->transform();
        if (auto particle = ParticlesController::PlayParticle(MATCH_PARTICLE))
            particle->SetPosition(body->position() + glm::vec3(0.0f, 0.0f, MATCH_PARTICLE_Z_OFFSET))
                .SetDuration(MATCH_PARTICLE_DURATION);
        body->SetLocalScale(glm::vec3(1.0f));
        member->Clear(true);
        (*holder)->RemoveSlot();
    }
    // Packing comes first: it empties the tail, and RemoveTemporarySlots stops at the first
    // occupied slot it meets.
    ShiftAllLeft();
    if (addedDepth > 0) RemoveTemporarySlots(EXTENSION_SLOTS);
    ReportMatchCompleted();
}

void DockBehavior::ReportSlotsFilled() {
    LevelController::OnSlotsFilled();
}

void DockBehavior::ReportMatchCompleted() {
    if (levelController)
        levelController->OnMatchCompleted();
    else
        LevelController::OnMatchComplete();
}

// Continues the row by the distance between its last two standing points, worked out afresh for
// each slot. With the last two at x -1 and -2, the new ones stand at -3, -4 and -5. The row must
// not be empty, which holds after a successful submit.
void DockBehavior::AddTemporarySlots() {
    ++addedDepth;
    for (int i = 0; i < EXTENSION_SLOTS; ++i) {
        const SlotBehavior* last = slots.back();
        const glm::vec3 step =
            slots.size() > 1 ? last->Position() - slots[slots.size() - 2]->Position() : glm::vec3(0.0f);
        engine::GameObject* object = engine::GameObject::Create(TEMP_SLOT_NAME, transform());
        object->transform()->SetPosition(last->Position() + step);
        auto* slot = object->AddComponent<SlotBehavior>();
        slot->MarkTemporary();
        slot->Init(last->Position() + step, glm::vec3(1.0f), last->Rotation());
        slots.push_back(slot);
    }
}

int DockBehavior::TemporarySlotCount() {
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](SlotBehavior* s) { return s->IsTemporary(); }));
}

void DockBehavior::RemoveTemporarySlots(int count) {
    // The passengers already walking here were promised a slot each when they were sent.
    const int promised = LevelController::PassengersOnTheirWay();
    for (int removed = 0; removed < count && !slots.empty(); ++removed) {
        SlotBehavior* last = slots.back();
        // Only the tail is taken off, so the indices of the remaining slots don't change. With 3
        // free slots and 2 promised one may go; at 2 free and 2 promised the loop stops.
        if (!last->IsTemporary() || last->IsOccupied() || GetSlotsAvailable() <= promised) break;
        slots.pop_back();
        last->Clear();
        engine::Destroy(last->gameObject());
    }
    // Rounds up, so a partly removed extension still counts against MAX_ADDED_DEPTH: 4 temporary
    // slots left give (4 + 2) / 3 = 2, one gives 1, none gives 0.
    addedDepth = (TemporarySlotCount() + EXTENSION_SLOTS - 1) / EXTENSION_SLOTS;
}

void DockBehavior::RemoveAllTemporarySlots() {
    RemoveTemporarySlots(static_cast<int>(slots.size()));
}

void DockBehavior::LateUpdate() {
    LateFrameCheck();
}

void DockBehavior::LateFrameCheck() {
    if (instance != this) return;
    const std::uint64_t frame = engine::Time::frameCount();
    // The same frame can't be checked twice, whether the call comes from LateUpdate or elsewhere;
    // lastCheckedFrame starts at the largest value so that frame 0 isn't taken for done.
    if (frame % LATE_CHECK_FRAMES != 0 || frame == lastCheckedFrame) return;
    lastCheckedFrame = frame;
    if (IsEmpty()) return;
    if (IsBusMode()) {
        CheckBusMatch();
        // A bus at the collecting place, or on its way there, that took nobody.
        if (IsFilled() && !EnvironmentBehavior::IsCollectingPlaceAvailable()) ReportSlotsFilled();
        return;
    }
    // A triple that starts to pop here suppresses the report for this frame. A row that stays
    // stuck is reported again at each later check, so the receiver must cope with repeats.
    if (!CheckMatch(true) && IsFilled()) ReportSlotsFilled();
}

void DockBehavior::RemoveLastPicked() {
    if (!instance || !instance->lastPickedObject) return;
    // Cleared as it is read, so one submission can be undone only once.
    BaseCharacterBehavior* passenger = std::exchange(instance->lastPickedObject, nullptr);
    SlotBehavior* slot = FindSlotOf(passenger);
    if (!slot) return;
    slot->GetSlotCase()->Clear(false);
    slot->RemoveSlot();
    ShiftAllLeft();
}

std::vector<BaseCharacterBehavior*> DockBehavior::GetHintCharacters() {
    // Grouped by colour; a group's first member fixes its place among equals.
    std::map<LevelElement::Type, std::vector<BaseCharacterBehavior*>> groups;
    std::vector<LevelElement::Type> firstSeen;
    for (SlotBehavior* slot : slots) {
        if (!slot->IsOccupied()) continue;
        BaseCharacterBehavior* passenger = slot->GetSlotCase()->Behavior();
        auto& group = groups[passenger->ElementType()];
        if (group.empty()) firstSeen.push_back(passenger->ElementType());
        group.push_back(passenger);
    }
    // Only a strictly larger group replaces the best one, so in A, B, B, A the two A passengers
    // win the tie.
    const std::vector<BaseCharacterBehavior*>* best = nullptr;
    for (LevelElement::Type type : firstSeen)
        if (!best || groups[type].size() > best->size()) best = &groups[type];
    return best ? *best : std::vector<BaseCharacterBehavior*>{};
}

int DockBehavior::GetSlotsAvailable() {
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](SlotBehavior* s) { return !s->IsOccupied(); }));
}

void DockBehavior::DisposeQuickly() {
    lastPickedObject = nullptr;
    // Stopped before the slots are cleared, so that no pop goes on scaling passengers the dock has
    // let go.
    KillActive(matchTweens);
    matchTweens.clear();
    for (SlotBehavior* slot : slots) slot->Clear();
    // Runs after the slots are emptied, since an occupied temporary slot would stay.
    RemoveAllTemporarySlots();
    addedDepth = 0;
}

void DockBehavior::SetOverlayPosition() {
    transform()->SetPosition(glm::vec3(defaultContainerPosition.x, defaultContainerPosition.y, OVERLAY_Z));
}

void DockBehavior::SetDefaultPosition() {
    // Relies on Initialise having stored the position; before that it is the origin.
    transform()->SetPosition(defaultContainerPosition);
}

void DockBehavior::MyDebug() {
    engine::Log::Info("Slots Count: {0}", slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        engine::Log::Info("Slot {0}: {1}", i, slots[i]->IsOccupied() ? "True" : "False");
}

void DockBehavior::OnDestroy() {
    // The pop's listeners name this dock.
    KillActive(matchTweens);
    matchTweens.clear();
    // A newer dock may already have taken over the static list, which must then survive this one's
    // destruction.
    if (instance != this) return;
    instance = nullptr;
    slots.clear();
}

}  // namespace curbside
