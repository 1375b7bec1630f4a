#pragma once
// Lays the visible ground of a level from the board map: a floor tile under every cell that is
// not a wall, a two-row strip in front of the board that runs far out to both sides, raised
// borders wherever floor meets a wall or the outside, corner pieces where borders meet, and two
// long borders that carry the board's front line out to the left and right. Every piece comes
// from one of four pools of transforms and goes back to it at the next generation.
//
// Tiles are laid on unit cells around LevelController::StartZ() and PosY(); cell (l, r) is
// centred at x = -W/2 + l + 0.5, z = StartZ - r - 0.5. A border is a unit-long piece along its
// local x; shortening it scales that axis down.

#include "board/Direction.h"
#include "board/ElementTypeMap.h"
#include "board/TileData.h"
#include "core/pool/PoolGeneric.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/Weak.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace curbside {

class TileManager {
public:
    using TilePool = PoolGeneric<engine::Transform>;

    static constexpr int DEFAULT_TOP_TILES_WIDTH = 10;
    // A strip wider than this would only make clones nobody sees.
    static constexpr int MAX_TOP_TILES_WIDTH = 100;
    static constexpr int CELL_POOL_SIZE = 50;
    static constexpr int BORDER_POOL_SIZE = 50;
    static constexpr int OUTER_CORNER_POOL_SIZE = 20;
    static constexpr int INNER_CORNER_POOL_SIZE = 20;
    // Old pools are destroyed one at a time, this far apart, so that an environment change does
    // not free hundreds of clones in one frame.
    static constexpr float CLEAR_POOL_DELAY = 0.2f;

    // How many cells the front strip runs beyond the board on each side (clamped to
    // 0..MAX_TOP_TILES_WIDTH when the ground is laid).
    int topTilesWidth = DEFAULT_TOP_TILES_WIDTH;

    // The border on one side of one cell. Shifts and shortenings add up and give the same
    // result whether they come before or after the border is placed.
    class BorderInfo {
    public:
        engine::Weak<engine::Transform> border;  // none until placed
        float scaleOffset = 0;                   // accumulated shortening
        glm::vec3 offset{0.0f};                  // accumulated shift
        glm::vec3 position{0.0f};                // the nominal position it was placed at

        // Takes a border from the shared pool unless one is held, turns it and puts it at pos
        // plus the accumulated shift, shortened by the accumulated amount.
        void SetPos(const glm::vec3& pos, const glm::quat& rot);
        void SetOffset(const glm::vec3& posOffset, float scaleOffset);

    private:
        friend class TileManager;
        void Apply(engine::Transform* piece) const;
        // False for the stand-in handed out for a cell off the board: it never takes a piece.
        bool placeable = true;
    };

    // Replaces the four pools with fresh ones made from the tile set; the old ones are destroyed
    // over the following second. A template missing from the set is logged and its pieces are
    // left out.
    void Init(const TileData& data);
    // Returns every piece and lays the whole ground for the map again.
    void GenerateTileMap(const ElementTypeMap& map);
    // The record of that side of cell (i, j), as left by the last generation. Before the first
    // generation the records take the loaded level's size. A cell off the board is logged and
    // answered with a stand-in record that places nothing.
    BorderInfo& GetBorderInfo(int i, int j, Direction direction);

    // The pools of the current tile set, looked up by name (null before Init, for a missing
    // template, or once the registry has dropped them). The pieces of the last generation are
    // their active clones.
    TilePool* CellPool() const { return Lookup(cells.name); }
    TilePool* InnerCornerPool() const { return Lookup(innerCorners.name); }
    TilePool* OuterCornerPool() const { return Lookup(outerCorners.name); }
    static TilePool* BorderPool() { return Lookup(borderPieces.name); }
    // The size of the border records (the map of the last generation).
    int BordersWidth() const { return bordersWidth; }
    int BordersHeight() const { return bordersHeight; }

    static void ResetStatics();

private:
    // One pool and the index of the first clone that may still be free. The pools hand out
    // the first clone that is not busy; after a wholesale return that is always the clone
    // after the last one taken, so the cursor finds it without rescanning the taken ones.
    struct PiecePool {
        std::string name;
        TilePool* pool = nullptr;  // looked up again by every generation, trusted only within it
        std::size_t next = 0;

        // An active piece, or null without a pool.
        engine::Transform* Take();
        void ReturnAll();
        // Finds the pool again by name: the registry may have dropped it since.
        void Resolve();
        engine::Transform* TakeFromPool();
    };

    using CellBorders = std::array<BorderInfo, 4>;

    static TilePool* Lookup(const std::string& name);
    static std::string MakePoolName(const char* kind, int generation);
    static void MakePool(PiecePool& target, const char* kind, const engine::Prefab& prefab, int size, int generation);
    static engine::Routine ClearPools(std::vector<std::string> names);
    void StartClearingOldPools();

    bool ResolvePools();
    void ResetBorders(int width, int height);
    void LayFrontStrip();
    void LayCell(int l, int r);
    void LayLongBorders();

    // The rules for one cell, in the order they apply.
    void FloorTile(int l, int r);
    void FloorRightEdge(int l, int r);
    void FloorLeftEdge(int l, int r);
    void FloorBackEdge(int l, int r);
    void WallRightOpening(int l, int r);
    void WallRightWallCorners(int l, int r);
    void WallRightEdge(int l, int r);
    void WallLeftEdge(int l, int r);
    void WallLeftOpening(int l, int r);
    void WallLeftWallCorners(int l, int r);
    void WallFront(int l, int r);
    void WallBack(int l, int r);

    bool IsFloor(int l, int r) const;
    bool IsWall(int l, int r) const { return !IsFloor(l, r); }
    glm::vec3 Centre(int l, int r) const;
    void Place(int l, int r, Direction side, const glm::vec3& at, int yaw);
    void Trim(int l, int r, Direction side, const glm::vec3& towards, float amount);
    void InnerCorner(const glm::vec3& at, int yaw);
    void OuterCorner(const glm::vec3& at, int yaw);
    static void PlacePiece(PiecePool& source, const glm::vec3& at, const glm::quat& rotation);

    PiecePool cells;
    PiecePool outerCorners;
    PiecePool innerCorners;
    bool initialised = false;

    std::vector<CellBorders> borders;  // column-major: index l * height + r
    int bordersWidth = 0;
    int bordersHeight = 0;
    bool bordersCreated = false;
    BorderInfo offBoard;

    // The map and frame of the generation under way.
    const ElementTypeMap* map = nullptr;
    float startZ = 0;
    float posY = 0;

    static PiecePool borderPieces;  // shared by every border record
    static bool generating;         // a generation is laying pieces: the pools are fresh
    static int poolGeneration;      // makes each tile set's pool names unique
};

}  // namespace curbside
