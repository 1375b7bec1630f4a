// A soak of quick, careless play: thousands of random tap sequences, mostly one tap a frame,
// over every shipped level and over generated boards, in bus mode and in dock-only mode. Each
// level must end won or lost; none may be left playing with nothing to tap and nothing moving.
//
// CURBSIDE_SOAK_SCALE=N plays N times as many sequences (a longer soak by hand).

#include "FastTapWorld.h"
#include "engine/Log.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <queue>
#include <sstream>

namespace curbside {
namespace {

using test::Ending;
using test::FastTapWorld;

int Scale() {
    const char* text = std::getenv("CURBSIDE_SOAK_SCALE");
    int scale = text ? std::atoi(text) : 1;
    return std::clamp(scale, 1, 1000);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> ShippedLevels() {
    const std::filesystem::path folder = std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / "levels";
    nlohmann::json database = nlohmann::json::parse(ReadText(folder / "database.json"), nullptr, false);
    std::vector<std::string> levels;
    if (!database.is_object()) return levels;
    for (const auto& name : database["levels"]) levels.push_back(ReadText(folder / name.get<std::string>()));
    return levels;
}

// A random board every passenger of which can reach the exit once the cells in front of it
// have emptied: walls never cut a cell off, colours come in threes (a spawner may hold some)
// and the buses take exactly what there is. Some passengers stand under crates.
std::string GenerateLevel(std::mt19937& random) {
    auto roll = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int width = 3 + roll(6), height = 2 + roll(5);
    const std::string letters = "RGPBYTU";
    const char* names[] = {"Red", "Green", "Pink", "Blue", "Yellow", "Teal", "Purple"};
    std::vector<std::string> grid(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    auto at = [&](int x, int y) -> char& { return grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; };
    // Every open cell reaches row 0 through open cells.
    auto connected = [&] {
        std::vector<int> seen(static_cast<std::size_t>(width * height), 0);
        std::queue<std::pair<int, int>> open;
        for (int x = 0; x < width; ++x)
            if (at(x, 0) != '#' && at(x, 0) != 'S') {
                open.push({x, 0});
                seen[static_cast<std::size_t>(x)] = 1;
            }
        while (!open.empty()) {
            auto [x, y] = open.front();
            open.pop();
            const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            for (int d = 0; d < 4; ++d) {
                int nx = x + dx[d], ny = y + dy[d];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                std::size_t i = static_cast<std::size_t>(ny * width + nx);
                if (seen[i] || at(nx, ny) == '#' || at(nx, ny) == 'S') continue;
                seen[i] = 1;
                open.push({nx, ny});
            }
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) != '#' && at(x, y) != 'S' && !seen[static_cast<std::size_t>(y * width + x)]) return false;
        return true;
    };
    for (int walls = roll(width * height / 4 + 1); walls > 0; --walls) {
        int x = roll(width), y = roll(height);
        at(x, y) = '#';
        if (!connected()) at(x, y) = '.';
    }
    std::string spawner;
    int spawnerX = -1, spawnerY = -1;
    if (roll(3) == 0) {
        spawnerX = roll(width);
        spawnerY = 1 + roll(height - 1);
        at(spawnerX, spawnerY) = 'S';
        if (at(spawnerX, spawnerY - 1) == '#' || !connected()) {
            at(spawnerX, spawnerY) = '.';
            spawnerX = -1;
        }
    }
    std::vector<std::pair<int, int>> free;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y) == '.' && !(x == spawnerX && y == spawnerY - 1)) free.emplace_back(x, y);
    std::shuffle(free.begin(), free.end(), random);
    const int held = spawnerX >= 0 ? 1 + roll(3) : 0;
    const int colours = 2 + roll(5);
    const int triples = std::max(1, std::min(static_cast<int>(free.size() + held) / 3, colours + roll(colours + 1)));
    std::vector<int> passengers;
    for (int t = 0; t < triples; ++t)
        for (int i = 0; i < 3; ++i) passengers.push_back(t % colours);
    std::shuffle(passengers.begin(), passengers.end(), random);
    std::string queue;
    for (int i = 0; i < held && !passengers.empty(); ++i) {
        queue += fmt::format("{0}\"Block_{1}\"", queue.empty() ? "" : ", ", names[passengers.back()]);
        passengers.pop_back();
    }
    for (std::size_t i = 0; i < passengers.size(); ++i) {
        char c = letters[static_cast<std::size_t>(passengers[i])];
        at(free[i].first, free[i].second) = roll(6) == 0 ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (spawnerX >= 0)
        spawner = fmt::format(
            R"(, "spawnerData": [{{"elementPosition": {{"x": {0}, "y": {1}}}, "direction": "Forward", "spawnQueue": [{2}]}}])",
            spawnerX, spawnerY, queue);
    std::vector<int> buses;
    for (int t = 0; t < triples; ++t) buses.push_back(t % colours);
    std::shuffle(buses.begin(), buses.end(), random);
    std::string rows, busQueue;
    for (const std::string& row : grid) rows += (rows.empty() ? "\"" : ", \"") + row + "\"";
    for (int c : buses) busQueue += fmt::format("{0}\"Block_{1}\"", busQueue.empty() ? "" : ", ", names[c]);
    return fmt::format(R"({{"width": {0}, "height": {1}, "grid": [{2}], "busSpawnQueue": [{3}]{4}}})", width, height,
                       rows, busQueue, spawner);
}

struct Tally {
    int won = 0;
    int lost = 0;
    int taps = 0;
};

// One sequence: a random wait (the first bus may still be driving in), then taps at a random
// pace, one a frame most of the time.
void PlayOnce(const std::string& level, bool dockOnly, std::uint32_t seed, Tally& tally) {
    std::mt19937 random(seed);
    FastTapWorld world;
    const engine::LogCapture quiet(engine::LogLevel::Warning);  // thousands of levels: no chatter
    if (dockOnly) world.board.UseDockOnlyMode();
    ASSERT_TRUE(world.board.Launch({level})) << level;
    world.board.Step(static_cast<int>(random() % 150));
    const double paces[] = {1.0, 1.0, 1.0, 0.5, 0.25};
    const double pace = paces[random() % std::size(paces)];
    FastTapWorld::Run run = world.PlayRandomly(random, pace);
    ASSERT_NE(run.ending, Ending::Stuck) << (dockOnly ? "dock-only" : "bus mode") << ", seed " << seed << ", pace "
                                         << pace << ", after " << run.frames << " frames and " << run.taps << " taps\n"
                                         << level << "\n"
                                         << run.why;
    (run.ending == Ending::Won ? tally.won : tally.lost) += 1;
    tally.taps += run.taps;
}

TEST(FastTapSoak, EveryShippedLevelEndsWonOrLostHoweverFastItIsTapped) {
    const std::vector<std::string> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    const int sequences = 8 * Scale();
    Tally tally;
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (bool dockOnly : {false, true})
            for (int s = 0; s < sequences; ++s) {
                SCOPED_TRACE(fmt::format("level {0}", i + 1));
                PlayOnce(levels[i], dockOnly, static_cast<std::uint32_t>(i * 1000 + s * 2 + (dockOnly ? 1 : 0)), tally);
                if (HasFatalFailure()) return;
            }
    std::cout << "shipped levels: " << tally.won << " won, " << tally.lost << " lost, " << tally.taps << " taps\n";
    EXPECT_GT(tally.lost, 0);
}

TEST(FastTapSoak, EveryGeneratedBoardEndsWonOrLostHoweverFastItIsTapped) {
    const int boards = 800 * Scale();
    Tally tally;
    std::mt19937 boardsRandom(23);
    for (int b = 0; b < boards; ++b) {
        const std::string level = GenerateLevel(boardsRandom);
        for (bool dockOnly : {false, true}) {
            PlayOnce(level, dockOnly, static_cast<std::uint32_t>(b * 2 + (dockOnly ? 1 : 0)), tally);
            if (HasFatalFailure()) return;
        }
    }
    std::cout << "generated boards: " << tally.won << " won, " << tally.lost << " lost, " << tally.taps << " taps\n";
    // Random play on small boards both wins and loses.
    EXPECT_GT(tally.won, 0);
    EXPECT_GT(tally.lost, 0);
}

}  // namespace
}  // namespace curbside
