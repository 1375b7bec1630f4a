#pragma once
// The rules of a level as a patient player meets them: one who, after each tap, waits until the
// walker has reached the dock and every boarding, departure and arrival has settled. Between
// taps the game is then fully described by the board map, what the spawners still hold, which
// crates are closed, how many passengers of each colour wait in the dock, which bus of the
// queue stands at the collecting place and how many of its seats are taken.
//
// Why the dock is a count per colour: newcomers join the end of the first run of their kind, so
// the passengers of one colour always stand side by side; boarding takes a colour in slot order
// and dock-only triples form inside such a run, so which of two passengers of one colour stands
// where never matters to a patient player.

#include "board/ElementPosition.h"
#include "board/ElementTypeMap.h"
#include "board/LevelData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace curbside::solve {

enum class PlayMode { Bus, DockOnly };

enum class TapOutcome {
    Playing,  // the level goes on
    Won,
    Lost,     // the game declares the loss: the dock is full
    Refused,  // the cell holds no passenger that can leave, or the dock refuses taps
};

// Why a line cannot go on.
enum class DeadEnd {
    None,
    DockFull,      // the loss: the dock filled up
    Blocked,       // passengers are left but none has a way out
    BusesGone,     // passengers are left but no bus is coming for them
    SeatsLeft,     // every passenger has gone, but the last bus waits for more (no bus leaves)
    DockStranded,  // dock-only: the board is empty, passengers in the dock cannot make three
};

struct SolverState {
    ElementTypeMap map;
    std::vector<std::uint16_t> spawnerLeft;  // per spawner, passengers still queued
    std::vector<std::uint8_t> dock;          // per passenger kind of the level
    std::vector<bool> crateClosed;           // per crate of the level
    std::string occupied;                    // one bit per cell that can change, set while it holds someone
    int dockCount = 0;
    int busIndex = 0;        // the bus of the queue at the collecting place; the queue's length when spent
    int seated = 0;          // seats taken on that bus
    int passengersLeft = 0;  // on the board and still queued in spawners

    // Everything a later tap depends on, packed; two states with equal keys play alike.
    void AppendKey(std::string& key) const;
};

class SolverModel {
public:
    static constexpr int BUS_SEATS = 3;
    // The shipped world skin's dock (content/skins.json, world.slotCount).
    static constexpr int DEFAULT_SLOT_COUNT = 7;
    // More than any board on a phone holds; keeps a hostile file from a search without end.
    static constexpr int MAX_PASSENGERS = 1200;

    SolverModel(const LevelData& level, PlayMode mode, int slotCount = DEFAULT_SLOT_COUNT);

    PlayMode Mode() const { return mode; }
    int SlotCount() const { return slotCount; }
    int Width() const { return width; }
    int Height() const { return height; }
    int TotalPassengers() const { return totalPassengers; }
    const std::vector<LevelElement::Type>& BusQueue() const { return busQueue; }

    // Bus mode: the passengers fill the first buses of the queue exactly (a bus leaves only when
    // full, and a win is declared only as a bus leaves). Dock-only: each colour in threes.
    bool ColourCountsMatch() const;

    // The level as loaded: spawners with a free front cell have released, crates next to a free
    // cell have opened.
    SolverState Start() const;
    // The passengers a tap would send off now (none while the dock refuses taps).
    void Available(const SolverState& state, std::vector<ElementPosition>& out) const;
    // Plays a tap on the cell and everything that follows it until the board has settled.
    TapOutcome Tap(SolverState& state, ElementPosition cell) const;
    // The same for a cell Available has just listed, without asking again.
    TapOutcome TapAvailable(SolverState& state, ElementPosition cell) const;
    // Why no tap can lead anywhere from here; None while some tap can. noTaps: Available
    // lists nothing.
    DeadEnd Stuck(const SolverState& state, bool noTaps) const;
    DeadEnd Stuck(const SolverState& state) const;
    // The colour of the bus at the collecting place, Empty when the queue is spent or in
    // dock-only mode.
    LevelElement::Type CollectingColour(const SolverState& state) const;
    // Position in the kind list of a passenger kind, -1 for other kinds.
    int KindIndex(LevelElement::Type type) const;
    int KindCount() const { return static_cast<int>(kinds.size()); }
    LevelElement::Type KindAt(int index) const { return kinds[static_cast<std::size_t>(index)]; }
    // Buses still to come before one of this colour collects (0: it collects now); -1 for none.
    int BusesUntil(const SolverState& state, LevelElement::Type colour) const;

private:
    struct Spawner {
        ElementPosition front;
        std::vector<LevelElement::Type> queue;  // released from the last entry to the first
    };
    struct Crate {
        ElementPosition cell;
    };

    void ReleaseSpawners(SolverState& state) const;
    void OpenCrates(SolverState& state, ElementPosition picked, bool picking) const;
    bool HasEmptyNeighbor(const SolverState& state, ElementPosition cell) const;
    TapOutcome BoardInBusMode(SolverState& state, LevelElement::Type kind) const;
    TapOutcome DockInDockOnlyMode(SolverState& state, int kind) const;
    bool LevelCleared(const SolverState& state) const;
    void SetCell(SolverState& state, ElementPosition cell, LevelElement::Type type) const;

    PlayMode mode;
    int slotCount;
    int width = 0;
    int height = 0;
    int totalPassengers = 0;
    ElementTypeMap startMap;
    std::vector<Spawner> spawners;
    std::vector<Crate> crates;
    std::vector<LevelElement::Type> busQueue;
    std::vector<LevelElement::Type> kinds;
    std::vector<int> mutableBit;  // per cell (x * height + y): its bit in SolverState::occupied, or -1
    std::array<std::int8_t, 128> kindIndex{};
};

}  // namespace curbside::solve
