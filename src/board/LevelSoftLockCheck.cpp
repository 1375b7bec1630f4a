/*
 * Looks through an authored level for layouts that can never be finished and reports what it finds
 * as issues. The board half copies the cells into a grid, floods it from row 0 and tests spawners
 * and passengers against the cells the flood reached. The queue half needs no grid: it compares
 * the number of passengers of each colour with the bus seats. Neither half plays the level, so a
 * pass means that these particular traps are absent, not that a solution exists.
 */
#include "board/LevelSoftLockCheck.h"

#include "board/JsonFieldReader.h"
#include "board/LevelValidator.h"

#include <fmt/format.h>
#include <map>
#include <queue>

namespace curbside {

namespace {
using Type = LevelElement::Type;

// Walls and spawners never move; every other cell is empty once its passenger has gone.
bool Fixed(Type type) {
    return type == Type::Wall || type == Type::Spawner;
}

class Board {
public:
    // A listed cell outside the board is skipped, a cell nobody lists stays Empty, and when two
    // entries name one cell the later one wins.
    explicit Board(const LevelData& level)
        : width(level.Width()), height(level.Height()), cells(static_cast<std::size_t>(width * height), Type::Empty) {
        for (const ElementData& cell : level.ElementsData())
            if (Contains(cell.Position())) cells[Index(cell.Position())] = cell.ElementType();
    }
    bool Contains(ElementPosition p) const { return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height; }
    // Has no bounds check of its own, so callers must know that Contains(p) holds.
    Type At(ElementPosition p) const { return cells[Index(p)]; }
    // The cells a walker can reach the exit from once every passenger has left: row 0 and all
    // that joins it through cells that are not walls or spawners.
    std::vector<bool> Freeable() const {
        std::vector<bool> reached(cells.size(), false);
        std::queue<ElementPosition> open;
        // If row 0 holds nothing but walls and spawners, no cell is queued here and the whole
        // board counts as unreachable.
        for (int x = 0; x < width; ++x) {
            ElementPosition p(x, 0);
            if (Fixed(At(p))) continue;
            // Cells are marked when queued, not when taken out, so none enters the queue twice and
            // the flood ends.
            reached[Index(p)] = true;
            open.push(p);
        }
        while (!open.empty()) {
            ElementPosition p = open.front();
            open.pop();
            for (const ElementPosition& n : p.GetNeighbors()) {
                // Contains has to come first, since Index can turn an outside cell into a valid
                // but wrong one: at width 5, (-1, 1) gives 1 * 5 - 1 = 4, which is cell (4, 0).
                if (!Contains(n) || reached[Index(n)] || Fixed(At(n))) continue;
                reached[Index(n)] = true;
                open.push(n);
            }
        }
        return reached;
    }
    // Row by row, x ascending: at width 5, cell (2, 3) is 3 * 5 + 2 = 17. The flags from Freeable
    // use the same numbering.
    std::size_t Index(ElementPosition p) const { return static_cast<std::size_t>(p.y * width + p.x); }

private:
    // width and height must stay declared before cells, because members are initialised in
    // declaration order and cells is sized from both.
    int width;
    int height;
    std::vector<Type> cells;
};

void CheckSpawners(JsonFieldReader& out, const LevelData& level, const Board& board,
                   const std::vector<bool>& freeable) {
    for (const ElementData& cell : level.ElementsData()) {
        if (cell.ElementType() != Type::Spawner) continue;
        const std::string where = "spawner " + cell.Position().ToString();
        const SpawnerData* data = level.GetExtraData(cell.Position(), Type::Spawner);
        if (!data) {
            out.Error(where, "it releases nothing: it has no spawnerData or faces the board's edge");
            continue;
        }
        const ElementPosition front = data->FrontCell();
        const std::string facing(DirectionName(data->SpawnDirection()));
        // The edge test must precede the others, which index the grid by the front cell. A
        // passenger standing in front is no fault, since it may leave, and a spawner with an empty
        // queue strands nobody even when its front cell is walled off.
        if (!board.Contains(front)) {
            out.Error(where, fmt::format("it faces the board's edge ({0}) and releases nothing", facing));
        } else if (board.At(front) == Type::Wall || board.At(front) == Type::Spawner) {
            out.Error(where, fmt::format("it faces a {0} at {1} ({2}) and releases nothing",
                                         board.At(front) == Type::Wall ? "wall" : "spawner", front.ToString(), facing));
        } else if (!data->SpawnQueue().empty() && !freeable[board.Index(front)]) {
            out.Error(where, fmt::format("its front cell {0} is walled off from the exit: its {1} passengers can "
                                         "never leave",
                                         front.ToString(), data->SpawnQueue().size()));
        }
    }
}

void CheckCells(JsonFieldReader& out, const LevelData& level, const Board& board, const std::vector<bool>& freeable) {
    for (const ElementData& cell : level.ElementsData()) {
        const std::string where = "cell " + cell.Position().ToString();
        const bool passenger = LevelElement::IsCharacterElement(cell.ElementType());
        if (cell.EffectType() == SpecialEffectType::Hidden && !passenger)
            out.Error(
                where,
                fmt::format("a crate on a {0}: it hides no passenger and never opens",
                            cell.ElementType() == Type::Wall ? "wall" : LevelElement::TypeName(cell.ElementType())));
        // A passenger listed outside the board has no flag in freeable, so Contains guards the
        // lookup.
        if (passenger && board.Contains(cell.Position()) && !freeable[board.Index(cell.Position())])
            out.Error(where, fmt::format("this {0} passenger is walled off from the exit: no sequence of "
                                         "departures frees it",
                                         LevelElement::TypeName(cell.ElementType())));
    }
}

// The buses leave full, one after the other, and the level is won as the last passenger's bus
// leaves: the first buses of the queue must seat every colour exactly.
void CheckQueue(JsonFieldReader& out, const LevelData& level) {
    std::map<Type, int> count;
    int total = 0;
    for (const ElementData& cell : level.ElementsData())
        if (LevelElement::IsCharacterElement(cell.ElementType())) {
            ++count[cell.ElementType()];
            ++total;
        }
    // Queued passengers need seats as much as those already standing on the board, so both go into
    // the same totals.
    for (const SpawnerData& data : level.SpawnersData())
        for (Type kind : data.SpawnQueue()) {
            ++count[kind];
            ++total;
        }
    const int seats = LevelValidator::BUS_SEATS;
    std::string reason;
    // Testing the remainder first makes total / seats exact in the branches below. If a bus had 3
    // seats, 10 passengers would stop here, while 9 would go on and need 3 buses. A level without
    // passengers needs no bus and passes.
    if (total % seats != 0) {
        reason = fmt::format("{0} passengers do not fill buses of {1}", total, seats);
    } else if (static_cast<std::size_t>(total / seats) > level.BusSpawnQueue().size()) {
        reason = fmt::format("{0} passengers need {1} buses, the queue has {2}", total, total / seats,
                             level.BusSpawnQueue().size());
    } else {
        const std::size_t buses = static_cast<std::size_t>(total / seats);
        std::map<Type, int> seatsOf;
        // The branch above has ruled out a queue shorter than buses, so the index stays in range.
        for (std::size_t i = 0; i < buses; ++i) {
            seatsOf[level.BusSpawnQueue()[i]] += seats;
            // Gives a colour that has a bus but no passengers an entry of zero, so that the loop
            // below can name it. With 3 seats, six green passengers and a red and a green bus, red
            // is reported first: 0 passengers for 3 seats.
            count.try_emplace(level.BusSpawnQueue()[i], 0);
        }
        for (const auto& [kind, passengers] : count) {
            // For a colour without a bus, seatsOf[kind] creates a zero, so its passengers show up
            // as a mismatch.
            if (passengers == seatsOf[kind]) continue;
            reason = fmt::format("{0} {1} passengers for {2} {1} seats in the first {3} buses", passengers,
                                 LevelElement::TypeName(kind), seatsOf[kind], buses);
            break;
        }
    }
    if (reason.empty()) return;
    const std::string text = "the bus queue cannot take the board's passengers: " + reason;
    if (level.DockOnly())
        out.Warning("busSpawnQueue", text + " (a dock-only level, so only in bus play)");
    else
        out.Error("busSpawnQueue", text);
}
}  // namespace

bool LevelSoftLockCheck::Check(const LevelData& level, const std::string& fileName, std::vector<LevelIssue>& issues) {
    // The result is stored first so that a failed board does not short-circuit the queue check;
    // one call reports both kinds of problem.
    const bool board = CheckBoard(level, fileName, issues);
    return CheckBusQueue(level, fileName, issues) && board;
}

bool LevelSoftLockCheck::CheckBoard(const LevelData& level, const std::string& fileName,
                                    std::vector<LevelIssue>& issues) {
    // A placeholder has no board to examine, so true here means nothing to report, not that the
    // level can be won.
    if (!level.IsPlayable()) return true;
    JsonFieldReader out(fileName, issues);
    const Board board(level);
    const std::vector<bool> freeable = board.Freeable();
    CheckSpawners(out, level, board, freeable);
    CheckCells(out, level, board, freeable);
    return out.ErrorCount() == 0;
}

bool LevelSoftLockCheck::CheckBusQueue(const LevelData& level, const std::string& fileName,
                                       std::vector<LevelIssue>& issues) {
    if (!level.IsPlayable()) return true;
    JsonFieldReader out(fileName, issues);
    CheckQueue(out, level);
    return out.ErrorCount() == 0;
}

}  // namespace curbside
