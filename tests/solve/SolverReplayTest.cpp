// The solver's model against the headless game: every shipped level's winning line, tapped for
// real, wins; and on small generated boards every tap order the game allows is played, each
// step is compared with the model, and the game's verdict (some order wins) with the solver's.

#include "SolveWorld.h"
#include "SolverSearch.h"
#include "board/BaseCharacterBehavior.h"
#include "board/LevelFileReader.h"
#include "board/SpawnerElementBehavior.h"
#include "dock/BusBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SlotCase.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <set>

namespace curbside {
namespace {

using solve::PlayMode;
using solve::SolverModel;
using solve::SolverState;
using solve::TapOutcome;
using test::SolveWorld;
using Result = GameController::LevelResult;

// Joins the cells into one text, so that a failure message names the tap order that led to it.
std::string LineText(const std::vector<ElementPosition>& line) {
    std::string text;
    for (ElementPosition cell : line) text += cell.ToString();
    return text;
}

// The game has no result of its own for a refused tap: it simply goes on, so Refused maps to
// Playing.
Result Expected(TapOutcome outcome) {
    if (outcome == TapOutcome::Won) return Result::Won;
    if (outcome == TapOutcome::Lost) return Result::Lost;
    return Result::Playing;
}

// Sorted by x, then y, the same order as SolveWorld::Playable, so the two lists can be compared
// directly whatever order the model finds the cells in.
std::vector<ElementPosition> SortedAvailable(const SolverModel& model, const SolverState& state) {
    std::vector<ElementPosition> cells;
    model.Available(state, cells);
    std::sort(cells.begin(), cells.end(),
              [](ElementPosition a, ElementPosition b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return cells;
}

// The settled game shows what the model says: the result, the board, the dock's size and, while
// the level goes on, the passengers that can be tapped.
void ExpectGameMatchesModel(const SolverModel& model, const SolverState& state, TapOutcome outcome,
                            const std::string& where) {
    // A failed ASSERT only leaves this function, not the test. Callers that go on playing have to
    // ask for a fatal failure themselves.
    ASSERT_EQ(SolveWorld::Result(), Expected(outcome)) << where;
    if (outcome != TapOutcome::Playing) return;
    for (int x = 0; x < model.Width(); ++x)
        for (int y = 0; y < model.Height(); ++y)
            EXPECT_EQ(LevelController::GetElementType({x, y}), state.map.Get(x, y))
                << where << " cell " << x << ":" << y;
    EXPECT_EQ(SolveWorld::OccupiedSlots(), state.dockCount) << where;
    EXPECT_EQ(SolveWorld::Playable(), SortedAvailable(model, state)) << where;
}

// A file that cannot be opened gives an empty text, so the error only shows when the text is
// parsed.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Takes the names from the database, so a level added there is replayed without a change to this
// test.
std::vector<std::string> ShippedLevelFiles() {
    const std::filesystem::path folder = std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / "levels";
    nlohmann::json database = nlohmann::json::parse(ReadText(folder / "database.json"));
    std::vector<std::string> files;
    for (const auto& name : database["levels"]) files.push_back((folder / name.get<std::string>()).string());
    return files;
}

// text and level must describe the same level: the game is launched from the text, while the
// solver works on the parsed data.
void ReplayWinningLine(const std::string& file, const std::string& text, const LevelData& level, PlayMode mode) {
    SolverModel model(level, mode);
    solve::SolverSearch search(model);
    // The line curbside-solve prints: the one that keeps the most slots free.
    solve::SolveResult solved = search.Analyse(0).best;
    ASSERT_EQ(solved.verdict, solve::Verdict::Winnable) << file << ": " << solved.Reason();
    // The game gets the model's slot count, since a dock of another size would lose at a different
    // tap.
    SolveWorld world(mode, model.SlotCount());
    ASSERT_TRUE(world.Launch(text)) << file;
    SolverState state = model.Start();
    // Compared before the first tap, so a difference in how the level is loaded is not blamed on a
    // tap.
    ExpectGameMatchesModel(model, state, TapOutcome::Playing, file + " at the start");
    for (std::size_t i = 0; i < solved.line.size(); ++i) {
        world.Play(solved.line[i]);
        TapOutcome outcome = model.Tap(state, solved.line[i]);
        ExpectGameMatchesModel(model, state, outcome,
                               fmt::format("{0} tap {1} {2}", file, i + 1, solved.line[i].ToString()));
    }
    // The steps above only prove that game and model agree, which they would also do on an
    // unfinished level; this asks for the win itself.
    EXPECT_EQ(SolveWorld::Result(), Result::Won) << file;
}

TEST(SolverReplay, EveryShippedLevelIsWonByTheSolversLineInEachOfItsModes) {
    std::vector<std::string> files = ShippedLevelFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        std::string text = ReadText(file);
        LevelData level;
        std::vector<LevelIssue> issues;
        ASSERT_TRUE(LevelFileReader::ReadText(text, file, level, issues)) << file;
        ReplayWinningLine(file, text, level, PlayMode::Bus);
        // Levels that allow it are solved and played a second time without buses, with a line of
        // their own.
        if (level.DockOnly()) ReplayWinningLine(file, text, level, PlayMode::DockOnly);
    }
}

// Plays every tap order the game allows, from scratch for each branch (the game cannot be
// copied), remembering the game's own states so that each is explored once.
class GameExplorer {
public:
    // Keeps only a reference to the model, which must outlive the explorer.
    GameExplorer(std::string level, const SolverModel& model) : text(std::move(level)), model(model) {}

    bool AnyOrderWins() {
        std::vector<ElementPosition> prefix;
        Relaunch(prefix);
        Explore(prefix, model.Start());
        // Ends the last game here, before the caller starts one for the next board.
        world.reset();
        return won;
    }

private:
    // Brings a new game to the position after the given taps by playing them all again.
    void Relaunch(const std::vector<ElementPosition>& prefix) {
        // The old game must be gone before the new one is built. The assignment alone would
        // construct the new one first, and the board, dock and bus are read through static
        // functions that both would share.
        world.reset();
        world = std::make_unique<SolveWorld>(model.Mode(), model.SlotCount());
        ASSERT_TRUE(world->Launch(text));
        for (ElementPosition cell : prefix) world->Play(cell);
    }

    // Describes a settled position: the type in each cell, the dock slot by slot, the collecting
    // bus with its passenger count, the number of queued buses and each spawner's index. The size
    // is enough for the queue, because its order is fixed by the level. The same passengers in
    // other slots make another key, which costs repeated work but loses no position.
    static std::string GameKey() {
        std::string key;
        const ElementTypeMap& map = LevelController::LevelMap();
        for (int x = 0; x < map.Width(); ++x)
            for (int y = 0; y < map.Height(); ++y) key += fmt::format("{0},", static_cast<int>(map.Get(x, y)));
        for (const SlotBehavior* slot : DockBehavior::Slots())
            key += slot->IsOccupied()
                       ? fmt::format("{0};", static_cast<int>(slot->GetSlotCase()->Behavior()->ElementType()))
                       : std::string("-;");
        if (const BusBehavior* bus = EnvironmentBehavior::CollectingBus())
            key += fmt::format("bus{0}:{1}", static_cast<int>(bus->Type()), bus->PassengersCount());
        key += fmt::format("q{0}", EnvironmentBehavior::BusTypeQueue().size());
        for (LevelElementBehavior* element : LevelController::LevelElements())
            if (auto* spawner = dynamic_cast<SpawnerElementBehavior*>(element))
                key += fmt::format("s{0}", spawner->CurrentElementIndex());
        return key;
    }

    // On entry the game must stand where prefix leads and state must be the model's view of that
    // same position. Both are followed tap by tap, depth first, until the game ends or a known
    // position returns.
    void Explore(std::vector<ElementPosition>& prefix, const SolverState& state) {
        if (!seen.insert(GameKey()).second) return;
        // Read before the first tap, since the loop moves the game away from this position.
        const std::vector<ElementPosition> taps = SolveWorld::Playable();
        for (std::size_t i = 0; i < taps.size(); ++i) {
            // The first branch goes on from the running game. Each later one needs a new game,
            // because the branch before left it elsewhere: with three possible taps after a prefix
            // of two, there are two relaunches of two taps each.
            if (i > 0) Relaunch(prefix);
            world->Play(taps[i]);
            // Tap changes the state it is given, so each branch works on its own copy.
            SolverState next = state;
            TapOutcome outcome = model.Tap(next, taps[i]);
            // Added only after the tap, because Relaunch above must replay the prefix without it;
            // pop_back restores it for the next branch.
            prefix.push_back(taps[i]);
            ExpectGameMatchesModel(model, next, outcome, "after " + LineText(prefix));
            // After a fatal failure game and model no longer agree, so the recursion unwinds at
            // once, here and after the pop.
            if (::testing::Test::HasFatalFailure()) return;
            // A win is noted but does not end the search, as the remaining orders are still to be
            // compared with the model.
            if (outcome == TapOutcome::Won) won = true;
            if (outcome == TapOutcome::Playing) Explore(prefix, next);
            prefix.pop_back();
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

    std::string text;
    const SolverModel& model;
    std::unique_ptr<SolveWorld> world;
    // Holds keys made from the game and not from the model, so a mistake in the model cannot make
    // a position look already explored.
    std::set<std::string> seen;
    bool won = false;
};

// The same board twice: the text launches the game, the parsed level feeds the solver.
struct GeneratedBoard {
    std::string json;
    LevelData level;
};

// Takes 0, 1 or 2. The order red, blue, green must match the Block_ names that Generate writes for
// the same numbers.
char Letter(int colour) {
    return "RBG"[colour];
}

// A small board: two or three colours in threes, a wall or two, sometimes a spawner facing the
// exit and a crate, the buses in a random order.
GeneratedBoard Generate(std::uint32_t seed, PlayMode mode) {
    // The seed alone decides the board. The generator's numbers are fixed by the standard, but
    // std::shuffle may use them differently in another standard library, so a seed names the same
    // board only within one library.
    std::mt19937 random(seed);
    // Gives 0 to n - 1, so n must be above zero.
    auto roll = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // 3 or 4 columns and 2 or 3 rows, so 6 to 12 cells.
    const int width = 3 + roll(2), height = 2 + roll(2);
    const int colours = mode == PlayMode::Bus ? 2 + roll(2) : 2;
    std::vector<int> passengers;
    for (int c = 0; c < colours; ++c)
        for (int i = 0; i < 3; ++i) passengers.push_back(c);
    // Half the time drops the last three of nine passengers. This must come before the shuffle,
    // while the list is still in colour order and those three are the greens. Their bus stays in
    // the queue, and the board may be lost if it comes before another colour's.
    if (colours == 3) passengers.resize(passengers.size() - 3 * static_cast<std::size_t>(roll(2)));
    std::shuffle(passengers.begin(), passengers.end(), random);
    std::vector<std::string> grid(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    std::string spawner;
    // Two boards in five on average get a spawner. Its row starts at 1, so there is a row in front
    // of it to release into.
    if (roll(5) < 2) {
        int x = roll(width), y = 1 + roll(height - 1);
        grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 'S';
        std::string queue;
        // The one or two queued passengers are taken out of the list, so the number of each colour
        // does not change.
        for (int i = 0, n = 1 + roll(2); i < n && !passengers.empty(); ++i) {
            queue += std::string(queue.empty() ? "" : ", ") + "\"Block_" +
                     (passengers.back() == 0   ? "Red"
                      : passengers.back() == 1 ? "Blue"
                                               : "Green") +
                     "\"";
            passengers.pop_back();
        }
        // Doubled braces are fmt's way to print a single one. The text starts with a comma because
        // it is put behind the bus queue, and it stays empty without a spawner.
        spawner = fmt::format(
            R"(, "spawnerData": [{{"elementPosition": {{"x": {0}, "y": {1}}}, "direction": "Forward", "spawnQueue": [{2}]}}])",
            x, y, queue);
    }
    std::vector<std::pair<int, int>> free;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '.') free.emplace_back(x, y);
    std::shuffle(free.begin(), free.end(), random);
    std::size_t next = 0;
    // Walls and passengers share the counter next, so no two of them land in the same cell.
    for (int walls = roll(3); walls > 0 && next < free.size(); --walls, ++next)
        grid[static_cast<std::size_t>(free[next].second)][static_cast<std::size_t>(free[next].first)] = '#';
    // Passengers that find no free cell are left out. A 3 by 2 board with two walls and no spawner
    // has room for four of six, so the counts cannot match and the board is one of the unwinnable
    // ones.
    for (std::size_t i = 0; i < passengers.size() && next < free.size(); ++i, ++next) {
        char c = Letter(passengers[i]);
        // About one passenger in six is written in lower case, 'R' becoming 'r'.
        if (roll(6) == 0) c = static_cast<char>(c - 'A' + 'a');
        grid[static_cast<std::size_t>(free[next].second)][static_cast<std::size_t>(free[next].first)] = c;
    }
    // One bus for each colour, including one whose passengers were dropped. Dock-only boards get
    // the queue too; the mode is passed separately.
    std::vector<int> buses;
    for (int c = 0; c < colours; ++c) buses.push_back(c);
    std::shuffle(buses.begin(), buses.end(), random);
    std::string rows, queue;
    for (const std::string& row : grid) rows += (rows.empty() ? "\"" : ", \"") + row + "\"";
    for (int c : buses)
        queue += std::string(queue.empty() ? "" : ", ") + "\"Block_" +
                 (c == 0   ? "Red"
                  : c == 1 ? "Blue"
                           : "Green") +
                 "\"";
    GeneratedBoard board;
    board.json = fmt::format(R"({{"width": {0}, "height": {1}, "grid": [{2}], "busSpawnQueue": [{3}]{4}}})", width,
                             height, rows, queue, spawner);
    std::vector<LevelIssue> issues;
    LevelFileReader::ReadText(board.json, "generated", board.level, issues);
    return board;
}

// A batch uses the seeds from firstSeed up to firstSeed + boards - 1, so 16 boards from 100 take
// 100 to 115. The ranges are kept apart so that no board is tried twice.
struct GeneratedCase {
    PlayMode mode;
    int slots;
    std::uint32_t firstSeed;
    int boards;
};

TEST(SolverReplay, OnSmallGeneratedBoardsTheSolverAgreesWithEveryTapOrderOfTheGame) {
    const GeneratedCase cases[] = {
        {PlayMode::Bus, 3, 100, 16},      {PlayMode::Bus, 2, 200, 10},     {PlayMode::Bus, 4, 250, 6},
        {PlayMode::DockOnly, 3, 300, 10}, {PlayMode::DockOnly, 4, 400, 6},
    };
    int winnable = 0, unwinnable = 0;
    for (const GeneratedCase& c : cases)
        for (int i = 0; i < c.boards; ++i) {
            GeneratedBoard board = Generate(c.firstSeed + static_cast<std::uint32_t>(i), c.mode);
            SolverModel model(board.level, c.mode, c.slots);
            solve::SolverSearch search(model);
            solve::SolveResult solved = search.Solve();
            // An undecided search has no verdict to compare with the game's, so it counts as a
            // failure.
            ASSERT_NE(solved.verdict, solve::Verdict::Undecided);
            GameExplorer explorer(board.json, model);
            const bool gameWins = explorer.AnyOrderWins();
            // Stops at the first board where game and model differ and prints its JSON, which is
            // enough to launch that board again.
            ASSERT_FALSE(::testing::Test::HasFailure()) << board.json;
            // The steps already agree here. This checks the search on top of them: that it misses
            // no win and claims none that the game does not give.
            EXPECT_EQ(gameWins, solved.verdict == solve::Verdict::Winnable)
                << board.json << " slots " << c.slots << ": " << solved.Reason();
            (gameWins ? winnable : unwinnable) += 1;
        }
    std::cout << "generated boards: " << winnable << " winnable, " << unwinnable << " not\n";
    // The boards are to test both verdicts.
    EXPECT_GT(winnable, 0);
    EXPECT_GT(unwinnable, 0);
}

}  // namespace
}  // namespace curbside
