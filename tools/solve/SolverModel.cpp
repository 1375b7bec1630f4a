#include "SolverModel.h"

#include "board/MapUtils.h"

#include <algorithm>
#include <map>

namespace curbside::solve {

namespace {

bool IsPassenger(LevelElement::Type type) {
    return LevelElement::IsCharacterElement(type);
}

void AddKind(std::vector<LevelElement::Type>& kinds, LevelElement::Type type) {
    if (IsPassenger(type) && std::find(kinds.begin(), kinds.end(), type) == kinds.end()) kinds.push_back(type);
}

}  // namespace

void SolverState::AppendKey(std::string& key) const {
    key.append(occupied);
    for (std::uint16_t left : spawnerLeft) {
        key.push_back(static_cast<char>(left & 0xFF));
        key.push_back(static_cast<char>(left >> 8));
    }
    for (std::uint8_t count : dock) key.push_back(static_cast<char>(count));
    key.push_back(static_cast<char>(busIndex & 0xFF));
    key.push_back(static_cast<char>((busIndex >> 8) & 0xFF));
    key.push_back(static_cast<char>(seated));
}

SolverModel::SolverModel(const LevelData& level, PlayMode mode, int slotCount)
    : mode(mode),
      slotCount(std::max(1, slotCount)),
      width(level.Width()),
      height(level.Height()),
      startMap(level.Width(), level.Height()),
      busQueue(mode == PlayMode::Bus ? level.BusSpawnQueue() : std::vector<LevelElement::Type>{}) {
    for (const ElementData& cell : level.ElementsData()) {
        if (!startMap.Contains(cell.Position())) continue;
        startMap[cell.Position()] = cell.ElementType();
        AddKind(kinds, cell.ElementType());
        if (IsPassenger(cell.ElementType())) {
            ++totalPassengers;
            if (cell.EffectType() == SpecialEffectType::Hidden) crates.push_back({cell.Position()});
        }
    }
    // Spawners act in the order their elements were created, which is the order of the cells.
    for (const ElementData& cell : level.ElementsData()) {
        if (cell.ElementType() != LevelElement::Type::Spawner || !startMap.Contains(cell.Position())) continue;
        const SpawnerData* data = level.GetExtraData(cell.Position(), LevelElement::Type::Spawner);
        if (!data) continue;  // a spawner without a queue only blocks
        Spawner spawner{cell.Position() + ElementPosition::GetOffset(data->direction), data->spawnQueue};
        std::erase_if(spawner.queue, [](LevelElement::Type t) { return !IsPassenger(t); });
        for (LevelElement::Type t : spawner.queue) AddKind(kinds, t);
        totalPassengers += static_cast<int>(spawner.queue.size());
        spawners.push_back(std::move(spawner));
    }
    for (LevelElement::Type t : busQueue) AddKind(kinds, t);
    kindIndex.fill(-1);
    for (std::size_t i = 0; i < kinds.size(); ++i)
        kindIndex[static_cast<std::size_t>(kinds[i])] = static_cast<std::int8_t>(i);
    int bits = 0;
    mutableBit.assign(static_cast<std::size_t>(width * height), -1);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            ElementPosition p(x, y);
            bool front = std::any_of(spawners.begin(), spawners.end(), [&](const Spawner& s) { return s.front == p; });
            if (IsPassenger(startMap[p]) || (front && startMap[p] == LevelElement::Type::Empty))
                mutableBit[static_cast<std::size_t>(x * height + y)] = bits++;
        }
}

int SolverModel::KindIndex(LevelElement::Type type) const {
    const auto value = static_cast<std::size_t>(type);
    return value < kindIndex.size() ? kindIndex[value] : -1;
}

// Writes the map and keeps the state's occupancy bits in step with it.
void SolverModel::SetCell(SolverState& state, ElementPosition cell, LevelElement::Type type) const {
    state.map[cell] = type;
    const int bit = mutableBit[static_cast<std::size_t>(cell.x * height + cell.y)];
    if (bit < 0) return;
    auto& byte = reinterpret_cast<unsigned char&>(state.occupied[static_cast<std::size_t>(bit / 8)]);
    const auto mask = static_cast<unsigned char>(1u << (bit % 8));
    byte = type == LevelElement::Type::Empty ? static_cast<unsigned char>(byte & ~mask)
                                             : static_cast<unsigned char>(byte | mask);
}

bool SolverModel::ColourCountsMatch() const {
    std::map<LevelElement::Type, int> counts;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (IsPassenger(startMap.Get(x, y))) ++counts[startMap.Get(x, y)];
    for (const Spawner& s : spawners)
        for (LevelElement::Type t : s.queue) ++counts[t];
    if (mode == PlayMode::DockOnly)
        return std::all_of(counts.begin(), counts.end(), [](const auto& c) { return c.second % BUS_SEATS == 0; });
    if (totalPassengers % BUS_SEATS != 0) return false;
    const std::size_t buses = static_cast<std::size_t>(totalPassengers / BUS_SEATS);
    if (buses > busQueue.size()) return false;
    for (std::size_t i = 0; i < buses; ++i) counts[busQueue[i]] -= BUS_SEATS;
    return std::all_of(counts.begin(), counts.end(), [](const auto& c) { return c.second == 0; });
}

SolverState SolverModel::Start() const {
    SolverState state;
    state.map = startMap;
    const int bits =
        static_cast<int>(std::count_if(mutableBit.begin(), mutableBit.end(), [](int b) { return b >= 0; }));
    state.occupied.assign(static_cast<std::size_t>((bits + 7) / 8), '\0');
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) SetCell(state, ElementPosition(x, y), startMap.Get(x, y));
    for (const Spawner& s : spawners) state.spawnerLeft.push_back(static_cast<std::uint16_t>(s.queue.size()));
    state.dock.assign(kinds.size(), 0);
    state.passengersLeft = totalPassengers;
    // The first highlight shows the colour of every passenger that can leave at once.
    std::vector<ElementPosition> available;
    MapUtils::GetAvailableElementsNew(state.map, available);
    for (const Crate& crate : crates)
        state.crateClosed.push_back(std::find(available.begin(), available.end(), crate.cell) == available.end());
    OpenCrates(state, ElementPosition(-1, -1), false);
    ReleaseSpawners(state);
    return state;
}

void SolverModel::Available(const SolverState& state, std::vector<ElementPosition>& out) const {
    out.clear();
    if (state.dockCount >= slotCount) return;
    MapUtils::GetAvailableElementsNew(state.map, out);
    // Only passengers answer a tap; the flood lists passenger cells only, but keep to our kinds.
    std::erase_if(out, [&](ElementPosition p) { return KindIndex(state.map[p]) < 0; });
}

bool SolverModel::HasEmptyNeighbor(const SolverState& state, ElementPosition cell) const {
    for (const ElementPosition& n : cell.GetNeighbors())
        if (state.map.Contains(n) && state.map[n] == LevelElement::Type::Empty) return true;
    return false;
}

// A crate opens when a neighbouring passenger is picked, and after any change of the map that
// leaves it next to a free cell. It never changes what a tap does (a passenger that can leave
// has a free neighbour, so its crate is open by then); it is kept to mirror the board.
void SolverModel::OpenCrates(SolverState& state, ElementPosition picked, bool picking) const {
    for (std::size_t i = 0; i < crates.size(); ++i) {
        if (!state.crateClosed[i]) continue;
        const ElementPosition cell = crates[i].cell;
        if (!IsPassenger(state.map[cell])) continue;
        bool beside = false;
        for (const ElementPosition& n : cell.GetNeighbors()) beside = beside || n == picked;
        if ((picking && beside) || HasEmptyNeighbor(state, cell)) state.crateClosed[i] = false;
    }
}

// A cell only ever frees up by a tap, so a release fills the cell just left and never frees
// one: a single pass in creation order settles every spawner.
void SolverModel::ReleaseSpawners(SolverState& state) const {
    bool released = false;
    for (std::size_t i = 0; i < spawners.size(); ++i) {
        std::uint16_t& left = state.spawnerLeft[i];
        const ElementPosition front = spawners[i].front;
        if (left == 0 || !state.map.Contains(front) || state.map[front] != LevelElement::Type::Empty) continue;
        --left;
        SetCell(state, front, spawners[i].queue[left]);
        released = true;
    }
    if (released) OpenCrates(state, ElementPosition(-1, -1), false);
}

LevelElement::Type SolverModel::CollectingColour(const SolverState& state) const {
    if (mode != PlayMode::Bus || state.busIndex >= static_cast<int>(busQueue.size())) return LevelElement::Type::Empty;
    return busQueue[static_cast<std::size_t>(state.busIndex)];
}

int SolverModel::BusesUntil(const SolverState& state, LevelElement::Type colour) const {
    for (std::size_t i = static_cast<std::size_t>(state.busIndex); i < busQueue.size(); ++i)
        if (busQueue[i] == colour) return static_cast<int>(i) - state.busIndex;
    return -1;
}

bool SolverModel::LevelCleared(const SolverState& state) const {
    return state.dockCount == 0 && state.passengersLeft == 0;
}

TapOutcome SolverModel::Tap(SolverState& state, ElementPosition cell) const {
    if (state.dockCount >= slotCount || !state.map.Contains(cell)) return TapOutcome::Refused;
    const LevelElement::Type kind = state.map[cell];
    const int index = KindIndex(kind);
    if (index < 0) return TapOutcome::Refused;
    if (cell.y != 0 && !HasEmptyNeighbor(state, cell)) return TapOutcome::Refused;
    if (cell.y != 0 && MapUtils::CalculateCellPath(cell.x, cell.y, state.map).empty()) return TapOutcome::Refused;
    return TapAvailable(state, cell);
}

TapOutcome SolverModel::TapAvailable(SolverState& state, ElementPosition cell) const {
    const LevelElement::Type kind = state.map[cell];
    const int index = KindIndex(kind);
    SetCell(state, cell, LevelElement::Type::Empty);
    --state.passengersLeft;
    OpenCrates(state, cell, true);
    ReleaseSpawners(state);
    return mode == PlayMode::Bus ? BoardInBusMode(state, kind) : DockInDockOnlyMode(state, index);
}

// The walker joins the dock and, matching the bus at the collecting place, boards it at once.
// A full bus leaves (the win is checked then) and the next one boards its colour from the dock
// on arrival, in slot order, up to three.
TapOutcome SolverModel::BoardInBusMode(SolverState& state, LevelElement::Type kind) const {
    if (CollectingColour(state) != kind) {
        ++state.dock[static_cast<std::size_t>(KindIndex(kind))];
        ++state.dockCount;
        // The late check: a full dock while a bus holds the collecting place (or drives to it).
        if (state.dockCount >= slotCount && CollectingColour(state) != LevelElement::Type::Empty)
            return TapOutcome::Lost;
        return TapOutcome::Playing;
    }
    ++state.seated;
    while (state.seated >= BUS_SEATS) {
        if (LevelCleared(state)) return TapOutcome::Won;
        ++state.busIndex;
        state.seated = 0;
        const LevelElement::Type next = CollectingColour(state);
        if (next == LevelElement::Type::Empty) break;
        std::uint8_t& waiting = state.dock[static_cast<std::size_t>(KindIndex(next))];
        const int take = std::min<int>(BUS_SEATS, waiting);
        waiting = static_cast<std::uint8_t>(waiting - take);
        state.dockCount -= take;
        state.seated = take;
    }
    return TapOutcome::Playing;
}

// Three of a kind side by side pop (the dock grows by three temporary slots while they do);
// otherwise a dock that is now full loses at once.
TapOutcome SolverModel::DockInDockOnlyMode(SolverState& state, int kind) const {
    std::uint8_t& count = state.dock[static_cast<std::size_t>(kind)];
    if (count + 1 >= BUS_SEATS) {
        count = 0;
        state.dockCount -= BUS_SEATS - 1;
        return LevelCleared(state) ? TapOutcome::Won : TapOutcome::Playing;
    }
    ++count;
    ++state.dockCount;
    return state.dockCount >= slotCount ? TapOutcome::Lost : TapOutcome::Playing;
}

DeadEnd SolverModel::Stuck(const SolverState& state) const {
    std::vector<ElementPosition> available;
    Available(state, available);
    return Stuck(state, available.empty());
}

DeadEnd SolverModel::Stuck(const SolverState& state, bool noTaps) const {
    if (mode == PlayMode::Bus) {
        if (CollectingColour(state) == LevelElement::Type::Empty) {
            if (state.passengersLeft > 0 || state.dockCount > 0) return DeadEnd::BusesGone;
            return DeadEnd::None;
        }
        if (state.dockCount >= slotCount) return DeadEnd::DockFull;
        if (state.passengersLeft == 0) return DeadEnd::SeatsLeft;
    } else if (state.dockCount >= slotCount) {
        return DeadEnd::DockFull;
    } else if (state.passengersLeft == 0) {
        return state.dockCount > 0 ? DeadEnd::DockStranded : DeadEnd::None;
    }
    return noTaps ? DeadEnd::Blocked : DeadEnd::None;
}

}  // namespace curbside::solve
