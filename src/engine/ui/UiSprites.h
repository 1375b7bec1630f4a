#pragma once
// The UI's one RGBA atlas, painted in code when first drawn (no picture files): flat white fills
// that the graphic's colour tints, and a few two-tone icons. Each sprite has a pixel size and,
// for the nine-slice panels, a border (left, bottom, right, top, in atlas pixels) that a Sliced
// image keeps unstretched.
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
    static const UiSprite& White();
    static const std::vector<std::string>& Names();
    // RGBA8, row 0 at v = 0; painted on first use.
    static const std::vector<std::uint8_t>& AtlasPixels();
    // Starts painting the pixels on a thread of their own, for a window that will soon ask for
    // them; AtlasPixels then waits for that painting rather than starting its own.
    static void PaintInBackground();
    // Whether the pixels have been painted yet (a run without a window never needs them).
    static bool IsPainted();
    static void ResetStatics();
};

}  // namespace engine::ui
