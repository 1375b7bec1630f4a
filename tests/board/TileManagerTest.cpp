/*
 * Lays small boards written as text rows and compares the pieces left active in the four tile
 * pools with hand-written lists of position, yaw and length. The fixture starts an engine runtime
 * with a pool registry and a tween host; a test then gives TileManager a tile set with Init and
 * lays a board with GenerateTileMap, in that order. Border records, pool reuse, the staggered
 * clearing of replaced pools and the failure paths are checked on the same small boards. The
 * border pool is reached through the class and the other three through the instance, so tests ask
 * for the pools anew after an Init.
 */
#include "board/TileManager.h"

#include "BoardTestMaps.h"
#include "board/LevelController.h"
#include "core/init/TweenInitModule.h"
#include "core/pool/PoolManager.h"
#include "core/tween/Tween.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtx/string_cast.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace curbside {
namespace {

using TilePool = TileManager::TilePool;
using test::MapFromRows;

// Absolute and per component. The smallest shift a border gets in these boards is 0.08, so a
// forgotten shift cannot hide inside it.
constexpr float TOLERANCE = 1e-4f;

// A placed piece: x, z counted from StartZ, the yaw in degrees and the length (x scale).
struct Piece {
    // The board is centred on x = 0: a board three cells wide runs from -1.5 to 1.5.
    float x;
    // Negative z goes into the board, with the centre of row r at -r - 0.5; positive z is the
    // strip in front of row 0.
    float z;
    int yaw = 0;
    // The pieces are taken to be one unit long at scale 1, so this is both the scale and the
    // length on the board.
    float length = 1.0f;
};

// The height is not part of a Piece: the pieces lie at the controller's PosY, so a wrong height
// makes every match by position fail.
glm::vec3 World(const Piece& p) {
    return {p.x, LevelController::PosY(), LevelController::StartZ() + p.z};
}

std::string Describe(const Piece& p) {
    std::ostringstream out;
    // The sign is forced for z alone, to read as "StartZ +0.16" or "StartZ -2"; showpos stays set
    // on a stream, so it is switched off before the yaw is written.
    out << "(" << p.x << ", StartZ " << std::showpos << p.z << std::noshowpos << ") yaw " << p.yaw << " length "
        << p.length;
    return out.str();
}

// A quaternion and its negative are the same rotation, hence the absolute value; this also makes
// -90 and 270 degrees equal. The dot product is the cosine of half the angle between the turns, so
// the limit allows about half a degree, while a quarter turn too far gives 0.71 and fails.
bool SameTurn(const glm::quat& a, const glm::quat& b) {
    return std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.0f - 1e-5f;
}

// The name is captured by value because the prefab keeps the builder and runs it after this
// function has returned.
engine::Prefab EmptyTemplate(const std::string& name) {
    return engine::Prefab(name, [name](engine::Transform* parent) { return engine::GameObject::Create(name, parent); });
}

// The set name goes in front of each template's name, so a test can tell which template a pool was
// made from and can give two different sets.
TileData MakeTileData(const std::string& set = "Set") {
    TileData data;
    data.cellPrefab = EmptyTemplate(set + " Cell");
    data.borderPrefab = EmptyTemplate(set + " Border");
    data.innerCornerPrefab = EmptyTemplate(set + " Inner Corner");
    data.outerCornerPrefab = EmptyTemplate(set + " Outer Corner");
    return data;
}

// The clones of a pool that are in use, in pool order.
std::vector<engine::Transform*> Placed(const TilePool* pool) {
    std::vector<engine::Transform*> out;
    // A pool that does not exist counts as one with nothing placed, so callers can compare counts
    // without a check of their own.
    if (!pool) return out;
    // A handle gives null once its clone is destroyed, and an inactive clone is a spare one
    // waiting in the pool; both are left out.
    for (const auto& handle : pool->pooledComponents())
        if (engine::Transform* t = handle.Get(); t && t->gameObject()->activeSelf()) out.push_back(t);
    return out;
}

// Every expected piece is matched to one placed piece at its position, with its yaw and scale;
// nothing else may be placed.
void ExpectPieces(const char* what, const TilePool* pool, const std::vector<Piece>& expected) {
    SCOPED_TRACE(what);
    std::vector<engine::Transform*> placed = Placed(pool);
    // A wrong count does not end the check, so the report still names the pieces that are absent
    // or too many.
    EXPECT_EQ(placed.size(), expected.size());
    // Each placed piece can answer for one expected piece only; two pieces lying on top of each
    // other therefore need two entries in the list.
    std::vector<bool> used(placed.size(), false);
    for (const Piece& piece : expected) {
        const glm::vec3 at = World(piece);
        bool found = false;
        for (std::size_t i = 0; i < placed.size() && !found; ++i) {
            // Matched on position alone, so a piece that lies right but is turned or scaled
            // wrongly is reported as that, not as absent.
            if (used[i] || !glm::all(glm::epsilonEqual(placed[i]->position(), at, TOLERANCE))) continue;
            used[i] = found = true;
            EXPECT_TRUE(SameTurn(placed[i]->rotation(),
                                 engine::Transform::EulerToQuaternion({0, static_cast<float>(piece.yaw), 0})))
                << Describe(piece) << " is turned to " << glm::to_string(placed[i]->eulerAngles());
            // Only x carries the length; y and z have to stay 1, or the piece would become thicker
            // as it is shortened.
            EXPECT_TRUE(glm::all(glm::epsilonEqual(placed[i]->localScale(), glm::vec3(piece.length, 1, 1), TOLERANCE)))
                << Describe(piece) << " has scale " << glm::to_string(placed[i]->localScale());
        }
        EXPECT_TRUE(found) << "nothing placed at " << Describe(piece);
    }
    // What no expected piece claimed is reported by position, which shows a stray piece even where
    // the counts happen to agree.
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_TRUE(used[i]) << "unexpected piece at " << glm::to_string(placed[i]->position());
}

// A floor tile on every cell that is not a wall, and the two strip rows in front of the board.
std::vector<Piece> FloorTiles(const ElementTypeMap& map, int beyond = TileManager::DEFAULT_TOP_TILES_WIDTH) {
    std::vector<Piece> tiles;
    const float half = static_cast<float>(map.Width()) / 2.0f;
    // The strip ignores walls and runs past both sides of the board. With width 3 and beyond 2, k
    // goes from -2 to 4, which gives seven tiles a row with centres from x = -3 to x = 3.
    for (float z : {1.5f, 0.5f})
        for (int k = -beyond; k < map.Width() + beyond; ++k) tiles.push_back({-half + k + 0.5f, z});
    // A cell (l, r) has its centre at (-half + l + 0.5, -r - 0.5): on a board three wide, cell (0,
    // 1) lies at (-1, -1.5).
    for (int l = 0; l < map.Width(); ++l)
        for (int r = 0; r < map.Height(); ++r)
            if (map.Get(l, r) != LevelElement::Type::Wall) tiles.push_back({-half + l + 0.5f, -r - 0.5f});
    return tiles;
}

// Gives each test its own runtime, registry and TileManager. No level is loaded, so
// LevelController's map stays empty and the boards come only from the maps the tests pass in.
class TileManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<engine::Runtime>();
        engine::GameObject::Create("Pool Manager")->AddComponent<PoolManager>();
        // The tween host times the delayed clearing of replaced pools; without one they are
        // cleared at once, which a test further down relies on.
        TweenInitModule().CreateComponent();
    }
    // The runtime is dropped here, ahead of the members, so the TileManager is destroyed when the
    // engine objects are already gone.
    void TearDown() override { runtime.reset(); }

    void InitAndGenerate(const ElementTypeMap& map) {
        tiles.Init(MakeTileData());
        tiles.GenerateTileMap(map);
    }
    // The order is cell, border, inner corner, outer corner, which differs from the order in which
    // old pools are cleared. The pointers are read anew on each call and can be null, as after a
    // registry unload.
    std::vector<TilePool*> Pools() const {
        return {tiles.CellPool(), TileManager::BorderPool(), tiles.InnerCornerPool(), tiles.OuterCornerPool()};
    }

    // Declared first, so it is made before the runtime and outlives it, and catches messages from
    // the whole life of the other members.
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    TileManager tiles;
};

// --- whole boards ---------------------------------------------------------------------------

struct BoardCase {
    // Also becomes the end of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::vector<std::string> rows;  // row 0 (the exit side) first; '#' is a wall
    // Includes the two long borders of the front line, since they come from the same pool as the
    // cell borders.
    std::vector<Piece> borders;
    std::vector<Piece> innerCorners;
    std::vector<Piece> outerCorners;
};

// GoogleTest finds this by argument-dependent lookup and prints the board's name in place of the
// raw bytes of the struct.
void PrintTo(const BoardCase& board, std::ostream* out) {
    *out << board.name;
}

class TileBoards : public TileManagerFixture, public ::testing::WithParamInterface<BoardCase> {};

// Each pool is compared on its own, so a piece taken from the wrong pool shows up twice: as absent
// in one and as unexpected in another.
TEST_P(TileBoards, LaysEveryPieceWhereTheRulesPutIt) {
    const BoardCase& board = GetParam();
    const ElementTypeMap map = MapFromRows(board.rows);
    InitAndGenerate(map);
    ExpectPieces("floor tiles", tiles.CellPool(), FloorTiles(map));
    ExpectPieces("borders", TileManager::BorderPool(), board.borders);
    ExpectPieces("inner corners", tiles.InnerCornerPool(), board.innerCorners);
    ExpectPieces("outer corners", tiles.OuterCornerPool(), board.outerCorners);
}

// The long borders sit on the front line, 20 long; every other border lies on a cell side,
// shortened by 0.16 where an outer corner or the strip's corner takes its end and by 0.32 where
// an inner corner of a wall does.
const BoardCase BOARDS[] = {
    {"OpenThreeByTwo",
     {"...", "..."},
     {{-1.5f, -0.58f, 90, 0.84f},
      {-1.5f, -1.42f, 90, 0.84f},
      {-0.92f, -2.0f, 0, 0.84f},
      {0.0f, -2.0f, 0, 1.0f},
      {0.92f, -2.0f, 0, 0.84f},
      {1.5f, -0.58f, -90, 0.84f},
      {1.5f, -1.42f, -90, 0.84f},
      {-1.5f - 10.32f, 0.16f, 0, 20.0f},
      {1.5f + 10.32f, 0.16f, 0, 20.0f}},
     {{-1.5f, 0.16f, 90}, {1.5f, 0.16f, 0}},
     {{-1.5f, -2.0f, 90}, {1.5f, -2.0f, 0}}},
    {"WallAtTheFrontLeft",
     {"#.", ".."},
     {{0.0f, -0.42f, 90, 0.52f},    // the wall's right side
      {-0.66f, 0.16f, 0, 0.68f},    // its front, on the front line
      {-0.58f, -1.0f, 180, 0.52f},  // its back
      {-1.0f, -1.5f, 90, 0.68f},
      {-0.42f, -2.0f, 0, 0.84f},
      {1.0f, -0.58f, -90, 0.84f},
      {1.0f, -1.42f, -90, 0.84f},
      {0.42f, -2.0f, 0, 0.84f},
      {-1.0f - 10.0f, 0.16f, 0, 20.0f},
      {1.0f + 10.32f, 0.16f, 0, 20.0f}},
     {{0.0f, 0.16f, 90}, {0.0f, -1.0f, 180}, {1.0f, 0.16f, 0}},
     {{-1.0f, -1.0f, 180}, {-1.0f, -2.0f, 90}, {1.0f, -2.0f, 0}}},
    {"WallInTheMiddle",
     {"...", ".#.", "..."},
     {{0.5f, -1.5f, 90, 0.36f},
      {-0.5f, -1.5f, -90, 0.36f},
      {0.0f, -1.0f, 0, 0.36f},
      {0.0f, -2.0f, 180, 0.36f},
      {-1.5f, -0.58f, 90, 0.84f},
      {-1.5f, -1.5f, 90, 1.0f},
      {-1.5f, -2.42f, 90, 0.84f},
      {-0.92f, -3.0f, 0, 0.84f},
      {0.0f, -3.0f, 0, 1.0f},
      {0.92f, -3.0f, 0, 0.84f},
      {1.5f, -0.58f, -90, 0.84f},
      {1.5f, -1.5f, -90, 1.0f},
      {1.5f, -2.42f, -90, 0.84f},
      {-1.5f - 10.32f, 0.16f, 0, 20.0f},
      {1.5f + 10.32f, 0.16f, 0, 20.0f}},
     {{0.5f, -1.0f, 90},
      {0.5f, -2.0f, 180},
      {-0.5f, -1.0f, 0},
      {-0.5f, -2.0f, -90},
      {-1.5f, 0.16f, 90},
      {1.5f, 0.16f, 0}},
     {{-1.5f, -3.0f, 90}, {1.5f, -3.0f, 0}}},
    {"WallAtTheBackRight",
     {"..", ".#"},
     {{-1.0f, -0.58f, 90, 0.84f},
      {-1.0f, -1.42f, 90, 0.84f},
      {-0.5f, -2.0f, 0, 0.68f},
      {1.0f, -0.5f, -90, 0.68f},
      {0.0f, -1.58f, -90, 0.52f},
      {0.58f, -1.0f, 0, 0.52f},
      {-1.0f - 10.32f, 0.16f, 0, 20.0f},
      {1.0f + 10.32f, 0.16f, 0, 20.0f}},
     {{-1.0f, 0.16f, 90}, {1.0f, 0.16f, 0}, {0.0f, -1.0f, 0}},
     {{-1.0f, -2.0f, 90}, {1.0f, -1.0f, 0}, {0.0f, -2.0f, 0}}},
    {"WallInTheFrontRow",
     {".#.", "..."},
     {{-1.5f, -0.58f, 90, 0.84f},
      {-1.5f, -1.42f, 90, 0.84f},
      {-0.92f, -2.0f, 0, 0.84f},
      {0.5f, -0.42f, 90, 0.52f},
      {-0.5f, -0.42f, -90, 0.52f},
      {0.0f, 0.16f, 0, 0.36f},
      {0.0f, -1.0f, 180, 0.36f},
      {0.0f, -2.0f, 0, 1.0f},
      {1.5f, -0.58f, -90, 0.84f},
      {1.5f, -1.42f, -90, 0.84f},
      {0.92f, -2.0f, 0, 0.84f},
      {-1.5f - 10.32f, 0.16f, 0, 20.0f},
      {1.5f + 10.32f, 0.16f, 0, 20.0f}},
     {{-1.5f, 0.16f, 90},
      {0.5f, 0.16f, 90},
      {0.5f, -1.0f, 180},
      {-0.5f, 0.16f, 0},
      {-0.5f, -1.0f, -90},
      {1.5f, 0.16f, 0}},
     {{-1.5f, -2.0f, 90}, {1.5f, -2.0f, 0}}},
    // Four one-cell islands in the corners: every wall corner that points into an island, at
    // the board's edge (walls on the side columns) and between walls (the centre), is outer.
    {"WallCross",
     {".#.", "###", ".#."},
     {{-1.5f, -0.5f, 90, 0.68f},
      {-1.0f, -1.0f, 0, 0.68f},
      {-1.0f, -2.0f, 180, 0.68f},
      {-1.5f, -2.5f, 90, 0.68f},
      {-1.0f, -3.0f, 0, 0.68f},
      {0.5f, -0.5f, 90, 0.68f},
      {-0.5f, -0.5f, -90, 0.68f},
      {0.0f, 0.16f, 0, 0.36f},
      {0.5f, -2.5f, 90, 0.68f},
      {-0.5f, -2.5f, -90, 0.68f},
      {1.5f, -0.5f, -90, 0.68f},
      {1.0f, -1.0f, 0, 0.68f},
      {1.0f, -2.0f, 180, 0.68f},
      {1.5f, -2.5f, -90, 0.68f},
      {1.0f, -3.0f, 0, 0.68f},
      {-1.5f - 10.32f, 0.16f, 0, 20.0f},
      {1.5f + 10.32f, 0.16f, 0, 20.0f}},
     {{-1.5f, 0.16f, 90}, {0.5f, 0.16f, 90}, {-0.5f, 0.16f, 0}, {1.5f, 0.16f, 0}},
     {{-1.5f, -1.0f, 90},
      {-1.5f, -2.0f, 180},
      {-1.5f, -3.0f, 90},
      {0.5f, -1.0f, 90},
      {0.5f, -2.0f, 180},
      {-0.5f, -1.0f, 0},
      {-0.5f, -2.0f, -90},
      {0.5f, -3.0f, 90},
      {-0.5f, -3.0f, 0},
      {1.5f, -1.0f, 0},
      {1.5f, -2.0f, -90},
      {1.5f, -3.0f, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Boards, TileBoards, ::testing::ValuesIn(BOARDS),
                         [](const auto& info) { return std::string(info.param.name); });

// A record keeps the unshifted place and the sum of the shifts apart, and the border on the board
// shows both together.
TEST_F(TileManagerFixture, RecordsHoldTheirBordersWithTheAccumulatedShifts) {
    InitAndGenerate(MapFromRows({"...", "..."}));
    const TileManager::BorderInfo& left = tiles.GetBorderInfo(0, 0, Direction::Left);
    ASSERT_NE(left.border.Get(), nullptr);
    // The stored position is the middle of the cell side; the shift is not folded into it.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(left.position, World({-1.5f, -0.5f}), TOLERANCE)));
    // Only the front end of this side is cut, by 0.16, so the centre moves half of that away from
    // the front, from -0.5 to -0.58.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(left.offset, {0, 0, -0.08f}, TOLERANCE)));
    EXPECT_NEAR(left.scaleOffset, 0.16f, TOLERANCE);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(left.border->position(), World({-1.5f, -0.58f}), TOLERANCE)));
    // A floor cell of row 0 opens onto the strip, and inner sides have no border.
    EXPECT_EQ(tiles.GetBorderInfo(1, 0, Direction::Forward).border.Get(), nullptr);
    EXPECT_EQ(tiles.GetBorderInfo(1, 0, Direction::Right).border.Get(), nullptr);
    // The records have the size of the generated map, not that of the loaded level, which is empty
    // here.
    EXPECT_EQ(tiles.BordersWidth(), 3);
    EXPECT_EQ(tiles.BordersHeight(), 2);
}

// --- border records -------------------------------------------------------------------------

TEST_F(TileManagerFixture, ShiftsGiveTheSameBorderBeforeAndAfterPlacing) {
    // The middle cell of an open three by three board has a floor cell on each side, so its four
    // records start without a border.
    InitAndGenerate(MapFromRows({"...", "...", "..."}));
    const glm::vec3 at = World({0.0f, -1.0f});
    const glm::quat turn = engine::Transform::EulerToQuaternion({0, 90, 0});
    // The two shifts differ in axis and amount, so losing one or applying one twice changes the
    // sum. Together they move the border by (0.08, 0, -0.16) and cut its length by 0.48 to 0.52.
    const glm::vec3 first{0.08f, 0, 0};
    const glm::vec3 second{0, 0, -0.16f};
    using Step = std::function<void(TileManager::BorderInfo&)>;
    const Step place = [&](TileManager::BorderInfo& b) { b.SetPos(at, turn); };
    const Step shiftA = [&](TileManager::BorderInfo& b) { b.SetOffset(first, 0.16f); };
    const Step shiftB = [&](TileManager::BorderInfo& b) { b.SetOffset(second, 0.32f); };
    // Each order works on a side of its own, so no record carries over shifts from the order tried
    // before it.
    struct Order {
        const char* what;
        Direction side;  // an inner side of the open board: no border there yet
        std::vector<Step> steps;
    };
    // The last order places the border again after a shift: the second placing has to keep the
    // shift already gathered and the clone already taken.
    const std::vector<Order> orders = {
        {"place first", Direction::Forward, {place, shiftA, shiftB}},
        {"place between", Direction::Right, {shiftA, place, shiftB}},
        {"place last", Direction::Back, {shiftB, shiftA, place}},
        {"placed twice", Direction::Left, {place, shiftA, place, shiftB}},
    };
    const std::size_t bordersBefore = Placed(TileManager::BorderPool()).size();
    for (const Order& order : orders) {
        SCOPED_TRACE(order.what);
        TileManager::BorderInfo& record = tiles.GetBorderInfo(1, 1, order.side);
        // If the side already had a border, its earlier shifts would be added to the ones made
        // here.
        ASSERT_EQ(record.border.Get(), nullptr);
        for (const Step& step : order.steps) step(record);
        engine::Transform* piece = record.border.Get();
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(piece->position(), at + first + second, TOLERANCE)));
        EXPECT_TRUE(glm::all(glm::epsilonEqual(piece->localScale(), {1 - 0.48f, 1, 1}, TOLERANCE)));
        EXPECT_TRUE(SameTurn(piece->rotation(), turn));
    }
    // One border per record, however often it was placed.
    EXPECT_EQ(Placed(TileManager::BorderPool()).size(), bordersBefore + orders.size());
}

// A shift alone only adds to the record; it must not take a clone from the pool, or open sides of
// cells would show borders.
TEST_F(TileManagerFixture, ARecordNeverPlacedTakesNoBorder) {
    InitAndGenerate(MapFromRows({"...", "...", "..."}));
    const std::size_t before = Placed(TileManager::BorderPool()).size();
    TileManager::BorderInfo& record = tiles.GetBorderInfo(1, 1, Direction::Back);
    record.SetOffset({1, 0, 0}, 0.5f);
    EXPECT_EQ(record.border.Get(), nullptr);
    EXPECT_EQ(Placed(TileManager::BorderPool()).size(), before);
}

// GetBorderInfo returns a reference, so it has to refer to something even for a cell that does not
// exist. Callers may then go on and call SetPos without a check, at the price of a log line.
TEST_F(TileManagerFixture, ACellOffTheBoardGetsAStandInThatPlacesNothing) {
    InitAndGenerate(MapFromRows({"..", ".."}));
    const std::size_t before = Placed(TileManager::BorderPool()).size();
    struct Case {
        int i, j;
        Direction side;
    };
    // In turn: left of the board, right of it (columns are 0 and 1), behind it (rows are 0 and 1),
    // and a real cell with a side that has no record.
    for (const Case& c : {Case{-1, 0, Direction::Left}, Case{2, 0, Direction::Left}, Case{0, 2, Direction::Back},
                          Case{0, 0, static_cast<Direction>(7)}}) {
        // Cleared for each case, so a message from the case before cannot stand in for this one.
        log.Clear();
        TileManager::BorderInfo& record = tiles.GetBorderInfo(c.i, c.j, c.side);
        record.SetPos(World({0, 0}), glm::quat(1, 0, 0, 0));
        EXPECT_EQ(record.border.Get(), nullptr);
        EXPECT_TRUE(log.Contains("[Tile Manager]: There is no border record")) << c.i << ":" << c.j;
    }
    EXPECT_EQ(Placed(TileManager::BorderPool()).size(), before);
}

TEST_F(TileManagerFixture, BeforeAnyGenerationTheRecordsTakeTheLoadedLevelsSize) {
    // No level is loaded: the loaded map is empty, so every cell is off the board.
    tiles.Init(MakeTileData());
    // Called for its side effects: it sets the size of the records and logs that the cell is not
    // there.
    tiles.GetBorderInfo(0, 0, Direction::Forward);
    EXPECT_TRUE(log.Contains("[Tile Manager]: There is no border record"));
    EXPECT_EQ(tiles.BordersWidth(), LevelController::LevelMap().Width());
    EXPECT_EQ(tiles.BordersHeight(), LevelController::LevelMap().Height());
}

// --- pools ----------------------------------------------------------------------------------

TEST_F(TileManagerFixture, InitMakesGrowingPoolsOfTheSetsTemplatesWithoutContainers) {
    tiles.Init(MakeTileData());
    // The sizes are those the pools start with; they may grow beyond them, as autoSizeIncrement
    // shows.
    struct Expected {
        TilePool* pool;
        int size;
        const char* prefab;
    };
    const std::vector<Expected> expected = {
        {tiles.CellPool(), 50, "Set Cell"},
        {TileManager::BorderPool(), 50, "Set Border"},
        {tiles.OuterCornerPool(), 20, "Set Outer Corner"},
        {tiles.InnerCornerPool(), 20, "Set Inner Corner"},
    };
    std::vector<std::string> names;
    for (const Expected& e : expected) {
        ASSERT_NE(e.pool, nullptr) << e.prefab;
        EXPECT_EQ(e.pool->size(), e.size) << e.prefab;
        EXPECT_TRUE(e.pool->autoSizeIncrement()) << e.prefab;
        EXPECT_EQ(e.pool->objectsContainer(), nullptr) << e.prefab;
        EXPECT_EQ(e.pool->singlePoolPrefab().name(), e.prefab);
        names.push_back(e.pool->name());
    }
    // The old pools stay registered for a while after this, so the new ones need names that are
    // not yet taken.
    tiles.Init(MakeTileData());
    for (TilePool* pool : Pools()) {
        ASSERT_NE(pool, nullptr);
        // Compared with the old names and with the new ones added so far, so a clash between two
        // new pools is caught too.
        EXPECT_EQ(std::count(names.begin(), names.end(), pool->name()), 0) << pool->name();
        names.push_back(pool->name());
    }
    // Four old and four new pools: no frame has run since the second Init, so the delayed clearing
    // has not begun.
    EXPECT_EQ(PoolManager::PoolsCount(), 8);
}

TEST_F(TileManagerFixture, ASecondGenerationReusesThePieces) {
    // Has 108 cells and five walls: 103 floor tiles even without the strip, more than the 50 the
    // cell pool starts with, so the first generation has to make it grow.
    const ElementTypeMap big = MapFromRows({
        "R.GB.YR.G",
        "B.RG.TB.U",
        "G.YR.PG.R",
        "T.UB.RY.B",
        "P.GT.UR.Y",
        "R...#...G",
        "YB.GRU.TP",
        "U#.BYR.#G",
        "GT.PRB.UY",
        "BR.YGT.PU",
        "...#.#...",
        "R.......G",
    });
    InitAndGenerate(big);
    std::vector<std::vector<glm::vec3>> first;
    // Positions are copied, because the same clones are moved by the next generation.
    for (TilePool* pool : Pools()) {
        first.emplace_back();
        for (engine::Transform* t : Placed(pool)) first.back().push_back(t->position());
    }
    const int spawned = PoolManager::SpawnedObjectsAmount();
    tiles.GenerateTileMap(big);
    // An unchanged count means that the second generation gave the pieces back before asking for
    // new ones.
    EXPECT_EQ(PoolManager::SpawnedObjectsAmount(), spawned);
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared index by index: clone k has to land in the same place again, which holds only
        // if the pools hand their clones out in the same order.
        const std::vector<engine::Transform*> again = Placed(Pools()[i]);
        ASSERT_EQ(again.size(), first[i].size());
        for (std::size_t k = 0; k < again.size(); ++k)
            EXPECT_TRUE(glm::all(glm::epsilonEqual(again[k]->position(), first[i][k], TOLERANCE)));
    }
    // A smaller board afterwards leaves the spare pieces in their pools.
    const ElementTypeMap small = MapFromRows({"...", "..."});
    tiles.GenerateTileMap(small);
    EXPECT_EQ(PoolManager::SpawnedObjectsAmount(), spawned);
    EXPECT_EQ(Placed(tiles.CellPool()).size(), FloorTiles(small).size());
    // Two borders on the left, two on the right, three at the back and the two long ones in front.
    EXPECT_EQ(Placed(TileManager::BorderPool()).size(), 9u);
}

// The pools hand out their earliest free clones: after a generation the pieces in use are the
// first ones of each pool, whatever the pool had to grow or replace on the way.
TEST_F(TileManagerFixture, PiecesInUseAreTheFirstClonesOfEachPool) {
    const ElementTypeMap map = MapFromRows({".#.", "###", ".#.", "...", "#.#"});
    InitAndGenerate(map);
    // Some other code destroys a floor tile in use and a spare border.
    engine::Transform* cell = Placed(tiles.CellPool())[3];
    // One clone is destroyed while in use, near the start of its pool, and one at the end of the
    // border pool, so the pools meet dead handles in both places.
    engine::Destroy(cell->gameObject());
    engine::Destroy(TileManager::BorderPool()->pooledObjects().back().Get());
    // A frame passes so that the destroyed objects are gone when the next generation asks for
    // clones.
    runtime->StepFrames(1);
    tiles.GenerateTileMap(map);
    for (TilePool* pool : Pools()) {
        SCOPED_TRACE(pool->name());
        // Counts the unbroken run of active clones from the front. It equals the number of pieces
        // in use only if no spare or dead clone lies between them: with active, spare, active the
        // run is 1 but two are in use.
        const auto& clones = pool->pooledObjects();
        std::size_t inUse = 0;
        while (inUse < clones.size() && clones[inUse].Get() && clones[inUse].Get()->activeSelf()) ++inUse;
        EXPECT_EQ(inUse, Placed(pool).size());
    }
    ExpectPieces("floor tiles", tiles.CellPool(), FloorTiles(map));
}

TEST_F(TileManagerFixture, InitAgainClearsTheOldPoolsOneByOne) {
    InitAndGenerate(MapFromRows({"...", "..."}));
    // The first Init had no pools to clear.
    runtime->StepFrames(60, 0.02);
    // After 1.2 s the four pools are still registered, so the first Init left no delayed clearing
    // behind that could hit them.
    EXPECT_EQ(PoolManager::PoolsCount(), 4);
    // In the order cell, border, outer corner, inner corner.
    const std::vector<std::string> old = {tiles.CellPool()->name(), TileManager::BorderPool()->name(),
                                          tiles.OuterCornerPool()->name(), tiles.InnerCornerPool()->name()};
    // A weak handle, so the test can see whether the clone itself goes with its pool.
    engine::Weak<engine::GameObject> oldCell = tiles.CellPool()->pooledObjects().front().Get();

    tiles.Init(MakeTileData("Other"));
    // The new pools have to serve a board while the old ones still wait to be cleared.
    tiles.GenerateTileMap(MapFromRows({"...", "..."}));
    std::map<std::string, double> clearedAt;
    double now = 0;
    // The old pools go at about 0.2, 0.4, 0.6 and 0.8 s, so 1.5 s leaves room to notice one that
    // comes late. Only the first frame on which a name is gone is noted.
    while (now < 1.5) {
        runtime->Step(0.02);
        now += 0.02;
        for (const std::string& name : old)
            if (!clearedAt.count(name) && !PoolManager::IsNameRegistered(name)) clearedAt[name] = now;
    }
    // Starts at zero because the first pool waits its 0.2 s too.
    double previous = 0;
    for (const std::string& name : old) {
        ASSERT_TRUE(clearedAt.count(name)) << name;
        // Each wait starts when the one before ends, on a frame of 0.02 s.
        EXPECT_NEAR(clearedAt[name] - previous, 0.2, 0.03) << name;
        previous = clearedAt[name];
    }
    // Clearing a pool destroys its clones as well as its registration.
    EXPECT_FALSE(oldCell.IsAlive());
    EXPECT_EQ(PoolManager::PoolsCount(), 4);
    for (TilePool* pool : Pools()) EXPECT_FALSE(Placed(pool).empty()) << pool->name();
}

// --- failures -------------------------------------------------------------------------------

TEST_F(TileManagerFixture, GeneratingBeforeInitLaysNothing) {
    // Without pools there is nothing to place, so the call logs and returns with no clone made.
    tiles.GenerateTileMap(MapFromRows({"..", ".."}));
    EXPECT_TRUE(log.Contains("[Tile Manager]: The tile map is generated before a tile set was given"));
    EXPECT_EQ(PoolManager::SpawnedObjectsAmount(), 0);
}

TEST_F(TileManagerFixture, AMissingTemplateLeavesOnlyItsPiecesOut) {
    TileData data = MakeTileData();
    // A default prefab is an empty one: Init logs it, makes no pool for that piece and goes on
    // with the other three.
    data.innerCornerPrefab = engine::Prefab();
    tiles.Init(data);
    EXPECT_TRUE(log.Contains("[Tile Manager]: The tile set has no Inner template"));
    EXPECT_EQ(tiles.InnerCornerPool(), nullptr);
    const ElementTypeMap map = MapFromRows({"...", "..."});
    tiles.GenerateTileMap(map);
    EXPECT_EQ(Placed(tiles.CellPool()).size(), FloorTiles(map).size());
    EXPECT_EQ(Placed(TileManager::BorderPool()).size(), 9u);
    // The open board has its outer corners at the two back corners.
    EXPECT_EQ(Placed(tiles.OuterCornerPool()).size(), 2u);
}

TEST_F(TileManagerFixture, PoolsDroppedByTheRegistryAreReportedNotUsed) {
    InitAndGenerate(MapFromRows({"...", "..."}));
    // The registry drops the pools while TileManager still has its own references to them; the
    // accessors have to give null, not the old addresses.
    PoolManager::Unload();
    for (TilePool* pool : Pools()) EXPECT_EQ(pool, nullptr);
    // A border placed between generations finds no pool rather than a freed one.
    TileManager::BorderInfo& record = tiles.GetBorderInfo(1, 1, Direction::Forward);
    // An inner side without a border, so SetPos has to ask the pool for a clone and has to cope
    // with getting none.
    record.SetPos(World({0.0f, -1.0f}), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(record.border.Get(), nullptr);
    // Placing the border may have logged too; the count below is for the generation alone, one
    // message for each of the four pools.
    log.Clear();
    tiles.GenerateTileMap(MapFromRows({"...", "..."}));
    EXPECT_EQ(log.Count("is gone; its pieces are left out"), 4);
}

TEST_F(TileManagerFixture, WithoutATweenHostTheOldPoolsAreClearedAtOnce) {
    tiles.Init(MakeTileData());
    Tween::DestroyObject();
    // Destroying the host's object and letting a frame pass leaves no tween instance, which the
    // assertion below makes sure of before the second Init.
    engine::Destroy(Tween::Instance()->gameObject());
    runtime->StepFrames(1);
    ASSERT_EQ(Tween::Instance(), nullptr);
    tiles.Init(MakeTileData());
    // Read without running a frame: with a tween host eight pools would still be registered here.
    EXPECT_EQ(PoolManager::PoolsCount(), 4);
}

// The width is read at each generation, so it can be changed without another Init. Negative values
// lay nothing beyond the board, and a huge one is cut to the maximum, which keeps a bad setting
// from asking for hundreds of thousands of tiles.
TEST_F(TileManagerFixture, TheStripRunsTopTilesWidthBeyondTheBoard) {
    const ElementTypeMap map = MapFromRows({"...", "..."});
    struct Case {
        int topTilesWidth;
        int beyond;  // what is laid
    };
    tiles.Init(MakeTileData());
    for (const Case& c :
         {Case{10, 10}, Case{2, 2}, Case{0, 0}, Case{-5, 0}, Case{100000, TileManager::MAX_TOP_TILES_WIDTH}}) {
        SCOPED_TRACE(c.topTilesWidth);
        tiles.topTilesWidth = c.topTilesWidth;
        tiles.GenerateTileMap(map);
        // The widths shrink from 10 to 0 before the last one grows, so tiles left active from a
        // wider strip would show up as unexpected.
        ExpectPieces("floor tiles", tiles.CellPool(), FloorTiles(map, c.beyond));
    }
}

}  // namespace
}  // namespace curbside
