#pragma once
// The UI's one RGBA atlas, painted in code (no picture files), each sprite when first needed:
// flat white fills that the graphic's colour tints, and a few two-tone icons. Each sprite has a
// pixel size and, for the nine-slice panels, a border (left, bottom, right, top, in atlas
// pixels) that a Sliced image keeps unstretched.
//
// Names: "White", "Circle", "Ring", "Panel" (rounded rectangle, nine-slice), "PanelOutline"
// (its rim only), "Pill" (fully rounded ends, nine-slice), "Shadow" (soft blurred panel,
// nine-slice), "Coin", "Heart", "Lock", "Gear", "Close", "Play", "Hint", "Shuffle", "Undo",
// "Video", "ShopBag", "SoundOn", "SoundOff", "VibrationOn", "VibrationOff", "Check", "Star",
// "Replay", "Home", "Infinity", "Plus", "Hand" (pointing down, its fingertip at the bottom),
// "CoinsSmall", "CoinsMedium", "CoinsBig" (coin stacks), "PowerUpBundle", "Chest", "NoAdsBadge",
// "VideoMark", "Timer", "Spinner" (a ring with a gap, for turning).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct UiSprite {
    std::string name;
    glm::vec4 uv{0.0f};      // u0, v0 (bottom-left), u1, v1 (top-right)
    glm::vec2 size{0.0f};    // pixels
    glm::vec4 border{0.0f};  // left, bottom, right, top, pixels; zero for plain sprites
    bool HasBorder() const { return border != glm::vec4(0.0f); }
};

class UiSprites {
public:
    static constexpr int ATLAS_WIDTH = 1024;
    static constexpr int ATLAS_HEIGHT = 1024;

    // Null for an unknown name (the caller logs it and falls back to "White").
    static const UiSprite* Find(std::string_view name);
    // What draws a sprite says so (White does for its own): a window's renderer paints and
    // sends the sprites wanted before it draws them. Pointers from Find and White only.
    static void Want(const UiSprite& sprite);
    static const UiSprite& White();
    static const std::vector<std::string>& Names();
    // RGBA8, row 0 at v = 0: every sprite, painted now unless it was already.
    static const std::vector<std::uint8_t>& AtlasPixels();
    // Starts painting the sprites not yet painted on a thread of its own, in the atlas's order,
    // for a window that will soon draw them; whoever needs one first paints it (or waits for it).
    static void PaintInBackground();
    // Whether every sprite has been painted (a run without a window never needs them).
    static bool IsPainted();

    // The atlas a sprite at a time, for a texture that follows it: the sprites by index, those
    // wanted so far (in the order Find lists them), and a sprite's cell (padding included) painted, in atlas pixels;
    // rgba is the cell's first texel, its rows ATLAS_WIDTH texels apart.
    struct Cell {
        int x = 0, y = 0, width = 0, height = 0;
        const std::uint8_t* rgba = nullptr;
    };
    static std::size_t Count();
    static bool IsWanted(std::size_t index);
    static Cell Paint(std::size_t index);
    // The atlas's texels (rows ATLAS_WIDTH apart), with every sprite whose cell meets the texel
    // rectangle (inclusive) painted; the rest may not be yet, and between cells is nothing.
    static const std::uint8_t* PixelsOver(int x0, int y0, int x1, int y1);
    static void ResetStatics();
};

}  // namespace engine::ui
