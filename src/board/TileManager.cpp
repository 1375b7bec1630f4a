/*
 * Lays the ground of a board from pooled pieces: floor tiles, straight borders and corner pieces,
 * chosen by which cells of the map are walls. Init first makes one pool for each kind of piece;
 * GenerateTileMap then takes back what the last board used, empties the border records and walks
 * the board column by column. A cell may shorten a border that belongs to a neighbour, so
 * positions and trims gather in per-side records and come out the same whichever arrives first.
 * Pools are found again by name before each generation, and a missing pool leaves its pieces out
 * without stopping the rest.
 */
#include "board/TileManager.h"

#include "board/LevelController.h"
#include "core/pool/PoolManager.h"
#include "core/tween/Tween.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace curbside {

ENGINE_REGISTER_STATICS(TileManager);

namespace {

const glm::vec3 RIGHT{1.0f, 0.0f, 0.0f};
const glm::vec3 LEFT{-1.0f, 0.0f, 0.0f};
const glm::vec3 FORWARD{0.0f, 0.0f, 1.0f};
const glm::vec3 BACK{0.0f, 0.0f, -1.0f};

constexpr float EDGE = 0.5f;          // a cell's centre to its side
// Equals EDGE + FRONT_LINE: a row-0 centre lies at StartZ - 0.5, and 0.66 forward of it is StartZ
// + 0.16, the line on which the two long borders lie too. Change the three together.
constexpr float FRONT_REACH = 0.66f;  // a row-0 centre to the board's front line
constexpr float FRONT_LINE = 0.16f;   // the front line beyond StartZ
// Trims keep a fixed gap between a corner's point and the border's end: 0.16 at an outer corner,
// 0.32 at an inner one. On the front line a side border already ends 0.16 short of the corner, so
// NARROW is enough there to make 0.32.
constexpr float NARROW = 0.16f;       // what a corner takes off a border's end...
constexpr float WIDE = 0.32f;         // ...and what an inner corner takes off a wall's
constexpr float LONG_BORDER = 20.0f;  // length of the two borders beside the strip
constexpr int STRIP_FIRST_ROW = -2;   // the strip's rows, counted like board rows
constexpr int STRIP_LAST_ROW = -1;

// Every piece is turned by a multiple of a quarter; the four turns are made once.
const glm::quat& Yaw(int degrees) {
    static const std::array<glm::quat, 4> turns = {
        engine::Transform::EulerToQuaternion({0.0f, 0.0f, 0.0f}),
        engine::Transform::EulerToQuaternion({0.0f, 90.0f, 0.0f}),
        engine::Transform::EulerToQuaternion({0.0f, 180.0f, 0.0f}),
        engine::Transform::EulerToQuaternion({0.0f, 270.0f, 0.0f}),
    };
    // The added 4 keeps the index in range for negative turns: -90 gives -1, then 3, which is the
    // 270 degree entry.
    return turns[static_cast<std::size_t>(((degrees / 90) % 4 + 4) % 4)];
}

void DestroyPoolNamed(const std::string& name) {
    if (PoolManager::IsNameRegistered(name)) PoolManager::DestroyPool(PoolManager::GetPoolByName(name));
}

}  // namespace

// Static because a border record takes its piece from here without knowing a manager.
TileManager::PiecePool TileManager::borderPieces;
bool TileManager::generating = false;
int TileManager::poolGeneration = 0;

void TileManager::ResetStatics() {
    borderPieces = PiecePool{};
    generating = false;
    poolGeneration = 0;
}

// --- border records -------------------------------------------------------------------------

void TileManager::BorderInfo::SetPos(const glm::vec3& pos, const glm::quat& rot) {
    // A record keeps its piece once it has one, so placing the same side again moves that piece
    // and takes no second one. A piece is taken here and not in SetOffset: a side that is trimmed
    // but never placed costs nothing.
    engine::Transform* piece = border.Get();
    if (!piece && placeable) {
        // Called between generations, the pool may have been dropped since the last one.
        if (!generating) borderPieces.Resolve();
        piece = borderPieces.Take();
        border = piece;
    }
    position = pos;
    if (!piece) return;
    // Apply adds the trims gathered so far, including those made before the border was placed.
    piece->SetRotation(rot);
    Apply(piece);
}

// Trims add up, so both ends of one border can be shortened by separate calls. Without a piece the
// sums wait in the record until SetPos.
void TileManager::BorderInfo::SetOffset(const glm::vec3& posOffset, float addedScaleOffset) {
    offset += posOffset;
    scaleOffset += addedScaleOffset;
    if (engine::Transform* piece = border.Get()) Apply(piece);
}

void TileManager::BorderInfo::Apply(engine::Transform* piece) const {
    piece->SetPosition(position + offset);
    // Writes the whole scale and not a change to it, since a reused clone may have been a long
    // border, 20 units wide, on the last board.
    piece->SetLocalScale({1.0f - scaleOffset, 1.0f, 1.0f});
}

// The reference points into the record storage and goes stale with the next ResetBorders. For a
// side outside the board it is one shared dummy, wiped at each such call, which takes no piece and
// so draws nothing.
TileManager::BorderInfo& TileManager::GetBorderInfo(int i, int j, Direction direction) {
    if (!bordersCreated) ResetBorders(LevelController::LevelMap().Width(), LevelController::LevelMap().Height());
    const int side = static_cast<int>(direction);
    if (i < 0 || i >= bordersWidth || j < 0 || j >= bordersHeight || !IsValidDirection(side)) {
        engine::Log::Error("[Tile Manager]: There is no border record for side {0} of cell ({1}:{2}).",
                           DirectionName(direction), i, j);
        offBoard = BorderInfo{};
        offBoard.placeable = false;
        return offBoard;
    }
    const auto index =
        static_cast<std::size_t>(i) * static_cast<std::size_t>(bordersHeight) + static_cast<std::size_t>(j);
    return borders[index][static_cast<std::size_t>(side)];
}

// Forgets which piece stands on which side but does not hand the pieces back; GenerateTileMap
// returns them to the pool before it calls this.
void TileManager::ResetBorders(int width, int height) {
    bordersWidth = std::max(width, 0);
    bordersHeight = std::max(height, 0);
    // Reuses the records' storage: a board no larger than the biggest seen allocates nothing.
    borders.assign(static_cast<std::size_t>(bordersWidth) * static_cast<std::size_t>(bordersHeight), CellBorders{});
    bordersCreated = true;
}

// --- pools ----------------------------------------------------------------------------------

engine::Transform* TileManager::PiecePool::Take() {
    if (!pool) return nullptr;
    const auto& objects = pool->pooledObjects();
    const auto& components = pool->pooledComponents();
    if (next < objects.size() && next < components.size()) {
        engine::GameObject* clone = objects[next].Get();
        engine::Transform* piece = components[next].Get();
        if (clone && piece && !clone->IsDestroyRequested() && !clone->activeSelf()) {
            ++next;
            clone->SetActive(true);
            return piece;
        }
    }
    return TakeFromPool();
}

// The pool's own search: it fills the pool on first use, replaces a destroyed clone and grows.
// The cursor then moves past whatever it handed out.
engine::Transform* TileManager::PiecePool::TakeFromPool() {
    engine::Transform* piece = pool->GetPooledComponent();
    if (!piece) return nullptr;
    const auto& components = pool->pooledComponents();
    // A piece found before the cursor leaves the cursor where it is; moving it back would only
    // revisit clones already handed out.
    for (std::size_t i = next; i < components.size(); ++i) {
        if (components[i].Get() != piece) continue;
        next = i + 1;
        break;
    }
    return piece;
}

void TileManager::PiecePool::ReturnAll() {
    if (pool) pool->ReturnToPoolEverything(false);
    // Without the rewind the cursor would stay past the freed clones, and the takes of the next
    // board would fall back to the pool's search.
    next = 0;
}

void TileManager::PiecePool::Resolve() {
    pool = Lookup(name);
}

// Gives null for an empty name, an unregistered one, or a pool of another component type, which
// the cast turns away.
TileManager::TilePool* TileManager::Lookup(const std::string& name) {
    if (name.empty() || !PoolManager::IsNameRegistered(name)) return nullptr;
    return dynamic_cast<TilePool*>(PoolManager::GetPoolByName(name));
}

std::string TileManager::MakePoolName(const char* kind, int generation) {
    // Short enough to stay in the string's own buffer when the registry looks it up.
    return std::string("Tile ") + kind + " " + std::to_string(generation);
}

void TileManager::MakePool(PiecePool& target, const char* kind, const engine::Prefab& prefab, int size,
                           int generation) {
    // Cleared first, so that a failure below leaves an empty name: Take then gives null, and
    // ResolvePools does not report the pool as gone.
    target = PiecePool{};
    if (!prefab) {
        engine::Log::Error("[Tile Manager]: The tile set has no {0} template; those pieces are left out.", kind);
        return;
    }
    std::string name = MakePoolName(kind, generation);
    TilePool* pool = PoolManager::AddPool<engine::Transform>(PoolSettings(name, prefab, size, true));
    if (!pool) return;  // the registry has said why
    target.name = std::move(name);
    target.pool = pool;
}

void TileManager::Init(const TileData& data) {
    // Must come before the MakePool calls, which overwrite the names of the old pools. The raised
    // generation number keeps the new names apart from old pools still waiting to be destroyed.
    StartClearingOldPools();
    const int generation = ++poolGeneration;
    MakePool(cells, "Cell", data.cellPrefab, CELL_POOL_SIZE, generation);
    MakePool(borderPieces, "Border", data.borderPrefab, BORDER_POOL_SIZE, generation);
    MakePool(outerCorners, "Outer", data.outerCornerPrefab, OUTER_CORNER_POOL_SIZE, generation);
    MakePool(innerCorners, "Inner", data.innerCornerPrefab, INNER_CORNER_POOL_SIZE, generation);
    initialised = true;
}

void TileManager::StartClearingOldPools() {
    std::vector<std::string> names;
    for (const PiecePool* old : {&cells, &borderPieces, &outerCorners, &innerCorners})
        if (!old->name.empty()) names.push_back(old->name);
    if (names.empty()) return;
    if (!Tween::Instance()) {
        // Nothing can time the clearing: better all at once than old clones kept for good.
        engine::Log::Warning("[Tile Manager]: No tween host; the old tile pools are cleared at once.");
        for (const std::string& name : names) DestroyPoolNamed(name);
        return;
    }
    Tween::InvokeRoutine(ClearPools(std::move(names)));
}

// Destroying a pool also drops it from the registry: each tile set has pools of its own names,
// so an emptied one would never be used again.
engine::Routine TileManager::ClearPools(std::vector<std::string> names) {
    for (const std::string& name : names) {
        if (!PoolManager::IsNameRegistered(name)) continue;
        co_await engine::WaitForSeconds{CLEAR_POOL_DELAY};
        // Looks the name up again, since the pool may have gone during the wait.
        DestroyPoolNamed(name);
    }
}

// Fails only when no tile set was ever given. A pool that has vanished is logged, and its null
// pointer makes Take skip those pieces.
bool TileManager::ResolvePools() {
    if (!initialised) {
        engine::Log::Error("[Tile Manager]: The tile map is generated before a tile set was given; no ground is laid.");
        return false;
    }
    for (PiecePool* source : {&cells, &borderPieces, &outerCorners, &innerCorners}) {
        source->Resolve();
        if (!source->name.empty() && !source->pool)
            engine::Log::Error("[Tile Manager]: The tile pool \"{0}\" is gone; its pieces are left out.", source->name);
    }
    return true;
}

// --- generation -----------------------------------------------------------------------------

void TileManager::GenerateTileMap(const ElementTypeMap& levelMap) {
    if (!ResolvePools()) return;
    // Comes before the empty-board return below, so a map without cells still clears the old
    // ground.
    for (PiecePool* source : {&borderPieces, &outerCorners, &innerCorners, &cells}) source->ReturnAll();
    ResetBorders(levelMap.Width(), levelMap.Height());
    if (bordersWidth == 0 || bordersHeight == 0) return;
    // Set only while the cells are laid, as it points at the caller's map; IsFloor must not be
    // called outside this span.
    map = &levelMap;
    startZ = LevelController::StartZ();
    posY = LevelController::PosY();
    // Stops SetPos from looking the border pool up by name for each border, as ResolvePools has
    // just done it.
    generating = true;
    LayFrontStrip();
    for (int l = 0; l < bordersWidth; ++l)
        for (int r = 0; r < bordersHeight; ++r) LayCell(l, r);
    LayLongBorders();
    generating = false;
    map = nullptr;
}

// Lays two rows of tiles in front of row 0, widened on both sides by the clamped topTilesWidth.
// With 6 columns and 2 tiles beyond, k runs from -2 to 7: ten tiles a row, from x = -4.5 to 4.5,
// at StartZ + 1.5 and StartZ + 0.5.
void TileManager::LayFrontStrip() {
    const int beyond = std::clamp(topTilesWidth, 0, MAX_TOP_TILES_WIDTH);
    const float halfWidth = static_cast<float>(bordersWidth) / 2.0f;
    for (int i = STRIP_FIRST_ROW; i <= STRIP_LAST_ROW; ++i) {
        const float z = startZ - static_cast<float>(i) - EDGE;
        for (int k = -beyond; k <= bordersWidth + beyond - 1; ++k) {
            const glm::vec3 at{-halfWidth + static_cast<float>(k) + EDGE, posY, z};
            if (engine::Transform* tile = cells.Take()) {
                tile->SetPosition(at);
                tile->SetLocalScale(glm::vec3(1.0f));
            }
        }
    }
}

// Where a wall meets a floor cell, the wall's record owns the border between them; at the board's
// sides and back, the floor cell owns it. So no line gets two borders, and two walls side by side
// get none.
void TileManager::LayCell(int l, int r) {
    if (IsFloor(l, r)) {
        FloorTile(l, r);
        FloorRightEdge(l, r);
        FloorLeftEdge(l, r);
        FloorBackEdge(l, r);
        return;
    }
    WallRightOpening(l, r);
    WallRightWallCorners(l, r);
    WallRightEdge(l, r);
    WallLeftEdge(l, r);
    WallLeftOpening(l, r);
    WallLeftWallCorners(l, r);
    WallFront(l, r);
    WallBack(l, r);
}

// On a board 6 wide the left border centres at x = -13 beside a wall and ends at -3, the board's
// edge; beside a floor cell it ends at -3.32, leaving the inner corner its 0.32. These two pieces
// have no record, so trims never reach them; they go back with the pool's ReturnAll.
void TileManager::LayLongBorders() {
    const float halfWidth = static_cast<float>(bordersWidth) / 2.0f;
    const float reach = LONG_BORDER / 2.0f;
    // Beside a floor cell the board's corner piece comes first; beside a wall the border starts
    // at the board's edge.
    const float leftX = IsWall(0, 0) ? -halfWidth - reach : -halfWidth - reach - WIDE;
    const float rightX = IsWall(bordersWidth - 1, 0) ? halfWidth + reach : halfWidth + reach + WIDE;
    for (float x : {leftX, rightX}) {
        engine::Transform* piece = borderPieces.Take();
        if (!piece) continue;
        piece->SetPosition({x, posY, startZ + FRONT_LINE});
        piece->SetRotation(Yaw(0));
        piece->SetLocalScale({LONG_BORDER, 1.0f, 1.0f});
    }
}

// --- floor cells ----------------------------------------------------------------------------

void TileManager::FloorTile(int l, int r) {
    engine::Transform* tile = cells.Take();
    if (!tile) return;
    tile->SetPosition(Centre(l, r));
    tile->SetLocalScale(glm::vec3(1.0f));
}

void TileManager::FloorRightEdge(int l, int r) {
    if (l != bordersWidth - 1) return;
    const glm::vec3 c = Centre(l, r);
    Place(l, r, Direction::Right, c + EDGE * RIGHT, -90);
    if (r != 0) return;
    // The front end moves back from StartZ to StartZ - 0.16 while the back end stays, which leaves
    // 0.32 to the corner on the front line.
    Trim(l, 0, Direction::Right, BACK, NARROW);
    InnerCorner(c + EDGE * RIGHT + FRONT_REACH * FORWARD, 0);
}

void TileManager::FloorLeftEdge(int l, int r) {
    if (l != 0) return;
    const glm::vec3 c = Centre(l, r);
    Place(0, r, Direction::Left, c + EDGE * LEFT, 90);
    if (r != 0) return;
    Trim(0, 0, Direction::Left, BACK, NARROW);
    InnerCorner(c + EDGE * LEFT + FRONT_REACH * FORWARD, 90);
}

// A floor cell of row 0 has no front border: it opens onto the strip.
void TileManager::FloorBackEdge(int l, int r) {
    if (r != bordersHeight - 1) return;
    const glm::vec3 c = Centre(l, r);
    Place(l, r, Direction::Back, c + EDGE * BACK, 0);
    if (l == 0) {
        OuterCorner(c + EDGE * LEFT + EDGE * BACK, 90);
        Trim(0, r, Direction::Left, FORWARD, NARROW);
        Trim(0, r, Direction::Back, RIGHT, NARROW);
    }
    // Not an else: on a board one column wide both blocks run, and the back border is trimmed at
    // both ends. The two shifts cancel and its length becomes 0.68.
    if (l == bordersWidth - 1) {
        OuterCorner(c + EDGE * RIGHT + EDGE * BACK, 0);
        Trim(l, r, Direction::Right, FORWARD, NARROW);
        Trim(l, r, Direction::Back, LEFT, NARROW);
    }
}

// --- wall cells -----------------------------------------------------------------------------

void TileManager::WallRightOpening(int l, int r) {
    // The bounds test must stay first, as it keeps the map from being read past the last column.
    if (l >= bordersWidth - 1 || IsWall(l + 1, r)) return;
    const glm::vec3 c = Centre(l, r);
    Place(l, r, Direction::Right, c + EDGE * RIGHT, 90);
    // A wall can have floor both in front and behind. Its right border is then trimmed by 0.32 at
    // each end, leaving 0.36 in the middle.
    if (r > 0 && IsFloor(l, r - 1)) {
        InnerCorner(c + EDGE * RIGHT + EDGE * FORWARD, 90);
        Trim(l, r, Direction::Right, BACK, WIDE);
        Trim(l, r, Direction::Forward, LEFT, WIDE);
    }
    if (r == 0) {
        InnerCorner(c + EDGE * RIGHT + FRONT_REACH * FORWARD, 90);
        Trim(l, 0, Direction::Right, BACK, NARROW);
        Trim(l, 0, Direction::Forward, LEFT, WIDE);
    }
    if (r < bordersHeight - 1 && IsFloor(l, r + 1)) {
        InnerCorner(c + EDGE * RIGHT + EDGE * BACK, 180);
        Trim(l, r, Direction::Right, FORWARD, WIDE);
        Trim(l, r, Direction::Back, LEFT, WIDE);
    }
    if (r == bordersHeight - 1) {
        OuterCorner(c + EDGE * RIGHT + EDGE * BACK, 90);
        Trim(l, r, Direction::Right, FORWARD, NARROW);
        Trim(l, r, Direction::Back, LEFT, WIDE);
    }
}

// Handles a floor cell enclosed by three walls of a two-by-two block, seen from the wall diagonal
// to it, so each such corner is found once. The borders that meet there belong to the other two
// walls. With walls at (0,0), (0,1) and (1,1) and floor at (1,0), cell (0,1) trims the right
// border of (0,0) and the front border of (1,1).
void TileManager::WallRightWallCorners(int l, int r) {
    if (l >= bordersWidth - 1 || IsFloor(l + 1, r)) return;
    const glm::vec3 c = Centre(l, r);
    if (r > 0 && IsFloor(l + 1, r - 1) && IsWall(l, r - 1)) {
        OuterCorner(c + EDGE * RIGHT + EDGE * FORWARD, 90);
        Trim(l, r - 1, Direction::Right, FORWARD, NARROW);
        // Column l + 1 has not been laid yet, so this trim waits in its record until that cell
        // places the border.
        Trim(l + 1, r, Direction::Forward, RIGHT, NARROW);
    }
    if (r < bordersHeight - 1 && IsFloor(l + 1, r + 1) && IsWall(l, r + 1)) {
        OuterCorner(c + EDGE * RIGHT + EDGE * BACK, 180);
        Trim(l, r + 1, Direction::Right, BACK, NARROW);
        Trim(l + 1, r, Direction::Back, RIGHT, NARROW);
    }
}

// In the last column the wall's front or back border meets the right border of the floor cell
// before or behind it. The outer corner stands where they meet, and both give up 0.16.
void TileManager::WallRightEdge(int l, int r) {
    if (l != bordersWidth - 1) return;
    const glm::vec3 c = Centre(l, r);
    if (r > 0 && IsFloor(l, r - 1)) {
        OuterCorner(c + EDGE * RIGHT + EDGE * FORWARD, 0);
        Trim(l, r, Direction::Forward, LEFT, NARROW);
        Trim(l, r - 1, Direction::Right, FORWARD, NARROW);
    }
    if (r < bordersHeight - 1 && IsFloor(l, r + 1)) {
        OuterCorner(c + EDGE * RIGHT + EDGE * BACK, -90);
        Trim(l, r, Direction::Back, LEFT, NARROW);
        Trim(l, r + 1, Direction::Right, BACK, NARROW);
    }
}

void TileManager::WallLeftEdge(int l, int r) {
    if (l != 0) return;
    const glm::vec3 c = Centre(l, r);
    if (r > 0 && IsFloor(0, r - 1)) {
        OuterCorner(c + EDGE * LEFT + EDGE * FORWARD, 90);
        Trim(0, r, Direction::Forward, RIGHT, NARROW);
        Trim(0, r - 1, Direction::Left, FORWARD, NARROW);
    }
    if (r < bordersHeight - 1 && IsFloor(0, r + 1)) {
        OuterCorner(c + EDGE * LEFT + EDGE * BACK, 180);
        Trim(0, r, Direction::Back, RIGHT, NARROW);
        Trim(0, r + 1, Direction::Left, BACK, NARROW);
    }
}

// Mirror of WallRightOpening: a change to a trim or corner there needs its counterpart here, with
// left and right swapped.
void TileManager::WallLeftOpening(int l, int r) {
    if (l <= 0 || IsWall(l - 1, r)) return;
    const glm::vec3 c = Centre(l, r);
    Place(l, r, Direction::Left, c + EDGE * LEFT, -90);
    if (r > 0 && IsFloor(l, r - 1)) {
        InnerCorner(c + EDGE * LEFT + EDGE * FORWARD, 0);
        Trim(l, r, Direction::Left, BACK, WIDE);
        Trim(l, r, Direction::Forward, RIGHT, WIDE);
    }
    if (r == 0) {
        InnerCorner(c + EDGE * LEFT + FRONT_REACH * FORWARD, 0);
        Trim(l, 0, Direction::Left, BACK, NARROW);
        Trim(l, 0, Direction::Forward, RIGHT, WIDE);
    }
    if (r < bordersHeight - 1 && IsFloor(l, r + 1)) {
        InnerCorner(c + EDGE * LEFT + EDGE * BACK, -90);
        Trim(l, r, Direction::Left, FORWARD, WIDE);
        Trim(l, r, Direction::Back, RIGHT, WIDE);
    }
    if (r == bordersHeight - 1) {
        OuterCorner(c + EDGE * LEFT + EDGE * BACK, 0);
        Trim(l, r, Direction::Left, FORWARD, NARROW);
        Trim(l, r, Direction::Back, RIGHT, WIDE);
    }
}

// Takes the blocks whose floor cell lies in the column to the left; WallRightWallCorners takes
// those with it to the right, so the two never place the same corner.
void TileManager::WallLeftWallCorners(int l, int r) {
    if (l <= 0 || IsFloor(l - 1, r)) return;
    const glm::vec3 c = Centre(l, r);
    if (r > 0 && IsFloor(l - 1, r - 1) && IsWall(l, r - 1)) {
        OuterCorner(c + EDGE * LEFT + EDGE * FORWARD, 0);
        Trim(l, r - 1, Direction::Left, FORWARD, NARROW);
        Trim(l - 1, r, Direction::Forward, LEFT, NARROW);
    }
    if (r < bordersHeight - 1 && IsFloor(l - 1, r + 1) && IsWall(l, r + 1)) {
        OuterCorner(c + EDGE * LEFT + EDGE * BACK, -90);
        Trim(l, r + 1, Direction::Left, BACK, NARROW);
        Trim(l - 1, r, Direction::Back, LEFT, NARROW);
    }
}

// A wall in row 0 always faces the strip, on the board's front line.
void TileManager::WallFront(int l, int r) {
    const glm::vec3 c = Centre(l, r);
    if (r > 0 && IsFloor(l, r - 1)) Place(l, r, Direction::Forward, c + EDGE * FORWARD, 0);
    if (r == 0) Place(l, 0, Direction::Forward, c + FRONT_REACH * FORWARD, 0);
}

void TileManager::WallBack(int l, int r) {
    if (r == bordersHeight - 1) {
        // Makes room for the outer corner that the wall's side opening puts at its back corner:
        // the neighbouring floor cell's back border gives up the end next to this wall.
        if (l > 0 && IsFloor(l - 1, r)) Trim(l - 1, r, Direction::Back, LEFT, NARROW);
        if (l < bordersWidth - 1 && IsFloor(l + 1, r)) Trim(l + 1, r, Direction::Back, RIGHT, NARROW);
    }
    if (r < bordersHeight - 1 && IsFloor(l, r + 1)) Place(l, r, Direction::Back, Centre(l, r) + EDGE * BACK, 180);
}

// --- helpers --------------------------------------------------------------------------------

bool TileManager::IsFloor(int l, int r) const {
    // Anything but a wall counts as floor, so passengers and spawners stand on tiles too.
    return map->Get(l, r) != LevelElement::Type::Wall;
}

// The board is centred on x = 0 and its rows run towards smaller z. With 6 columns, cell (0, 0)
// lies at x = -2.5 and z = StartZ - 0.5, and column 5 at x = 2.5.
glm::vec3 TileManager::Centre(int l, int r) const {
    return {-static_cast<float>(bordersWidth) / 2.0f + static_cast<float>(l) + EDGE, posY,
            startZ - static_cast<float>(r) - EDGE};
}

void TileManager::Place(int l, int r, Direction side, const glm::vec3& at, int yaw) {
    GetBorderInfo(l, r, side).SetPos(at, Yaw(yaw));
}

// Shortens the border by amount and moves it half that toward `towards`: the other end stays.
void TileManager::Trim(int l, int r, Direction side, const glm::vec3& towards, float amount) {
    // `towards` points at the end that stays. For 0.16 the centre shifts by 0.08 and the length
    // becomes 0.84, so the ends go from -0.5 and 0.5 to -0.34 and 0.5.
    GetBorderInfo(l, r, side).SetOffset(towards * (amount / 2.0f), amount);
}

void TileManager::InnerCorner(const glm::vec3& at, int yaw) {
    PlacePiece(innerCorners, at, Yaw(yaw));
}

void TileManager::OuterCorner(const glm::vec3& at, int yaw) {
    PlacePiece(outerCorners, at, Yaw(yaw));
}

// Sets no scale, since corners are never trimmed or stretched. They have no record either and
// stand until the next generation returns them.
void TileManager::PlacePiece(PiecePool& source, const glm::vec3& at, const glm::quat& rotation) {
    engine::Transform* piece = source.Take();
    if (!piece) return;
    piece->SetPosition(at);
    piece->SetRotation(rotation);
}

}  // namespace curbside
