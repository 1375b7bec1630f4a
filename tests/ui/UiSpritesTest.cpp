// The UI atlas painted in code: every sprite the UI names is there, drawn, apart from the
// others, and the nine-slice panels stretch without seams.

#include "engine/ui/UiSprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using engine::ui::UiSprite;
using engine::ui::UiSprites;

namespace {

// Compared as a set with UiSprites::Names(), so a sprite added to the atlas must be added here
// too, or the first test fails. The overlap and border tests also walk this list.
const char* const ALL_NAMES[] = {
    "White",         "Circle",  "Ring",       "Panel",     "PanelOutline", "Pill",         "Shadow",      "Coin",
    "Heart",         "Lock",    "Gear",       "Close",     "Play",         "Hint",         "Shuffle",     "Undo",
    "Video",         "ShopBag", "SoundOn",    "SoundOff",  "VibrationOn",  "VibrationOff", "Check",       "Star",
    "Replay",        "Home",    "Infinity",   "Plus",      "Hand",         "CoinsSmall",   "CoinsMedium", "CoinsBig",
    "PowerUpBundle", "Chest",   "NoAdsBadge", "VideoMark", "Timer",        "Spinner"};
// These four must have a border and every other name in ALL_NAMES must have none; the nine-slice
// test checks both sides.
const char* const NINE_SLICED[] = {"Panel", "PanelOutline", "Pill", "Shadow"};

// The sprite's pixels, bottom row first: x, y in sprite pixels.
struct Pixels {
    // Held by reference, so the sprite has to outlive this view.
    const UiSprite& sprite;
    int x0, y0;
    // The uv values are fractions of the atlas. Multiplying back can land a hair under the whole
    // pixel, which a plain cast would cut to the pixel before, hence lround.
    explicit Pixels(const UiSprite& s)
        : sprite(s),
          x0(static_cast<int>(std::lround(s.uv.x * UiSprites::ATLAS_WIDTH))),
          y0(static_cast<int>(std::lround(s.uv.y * UiSprites::ATLAS_HEIGHT))) {}
    // Four bytes per pixel, in rows of ATLAS_WIDTH pixels; x and y are not range-checked.
    // AtlasPixels() leaves the whole atlas painted, so a test that reads through here makes later
    // tests in the same process that need an unpainted atlas skip.
    const std::uint8_t* At(int x, int y) const {
        return &UiSprites::AtlasPixels()[(static_cast<std::size_t>(y0 + y) * UiSprites::ATLAS_WIDTH + x0 + x) * 4];
    }
    int Width() const { return static_cast<int>(sprite.size.x); }
    int Height() const { return static_cast<int>(sprite.size.y); }
};

TEST(UiSprites, EveryNamedSpriteIsPaintedAndAntiAliased) {
    std::set<std::string> expected(std::begin(ALL_NAMES), std::end(ALL_NAMES));
    std::set<std::string> listed(UiSprites::Names().begin(), UiSprites::Names().end());
    // Sets ignore order and repeats: only a missing or an extra name fails here.
    EXPECT_EQ(listed, expected);
    for (const char* name : ALL_NAMES) {
        const UiSprite* sprite = UiSprites::Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->name, name);
        EXPECT_GT(sprite->size.x, 0.0f) << name;
        EXPECT_GT(sprite->uv.z, sprite->uv.x) << name;
        EXPECT_GT(sprite->uv.w, sprite->uv.y) << name;
        EXPECT_GE(sprite->uv.x, 0.0f) << name;
        EXPECT_LE(sprite->uv.w, 1.0f) << name;
        Pixels pixels(*sprite);
        int opaque = 0, partial = 0;
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x) {
                const std::uint8_t alpha = pixels.At(x, y)[3];
                // Alpha 246 to 255 counts as opaque and 11 to 245 as partial; 0 to 10 counts as
                // neither, so a faint trace is not taken for a soft edge.
                opaque += alpha > 245;
                partial += alpha > 10 && alpha <= 245;
            }
        // More than a twentieth of the area: a 100 x 100 sprite needs over 500 opaque pixels.
        EXPECT_GT(opaque, pixels.Width() * pixels.Height() / 20) << name << " draws something";
        // White is solid up to and past its border, so it has no partly covered pixels to find.
        if (std::string(name) != "White") {
            EXPECT_GT(partial, 0) << name << " has soft edges";
        }
    }
}

// Lookup is exact and case-sensitive: "panel" must not find "Panel".
TEST(UiSprites, UnknownNamesAreNotFound) {
    EXPECT_EQ(UiSprites::Find("Nope"), nullptr);
    EXPECT_EQ(UiSprites::Find(""), nullptr);
    EXPECT_EQ(UiSprites::Find("panel"), nullptr);
}

// Compares each pair once, with j starting after i: 38 names make 703 pairs.
TEST(UiSprites, SpritesDoNotOverlap) {
    std::vector<const UiSprite*> sprites;
    for (const char* name : ALL_NAMES) sprites.push_back(UiSprites::Find(name));
    for (std::size_t i = 0; i < sprites.size(); ++i)
        for (std::size_t j = i + 1; j < sprites.size(); ++j) {
            const glm::vec4 a = sprites[i]->uv, b = sprites[j]->uv;
            // A uv rectangle is left, bottom, right, top in x, y, z, w. Two are apart if one ends
            // before the other begins on either axis; sharing an edge is allowed.
            const bool apart = a.z <= b.x || b.z <= a.x || a.w <= b.y || b.w <= a.y;
            EXPECT_TRUE(apart) << sprites[i]->name << " and " << sprites[j]->name;
        }
}

TEST(UiSprites, WhiteIsOpaqueWhiteThroughout) {
    const UiSprite& white = UiSprites::White();
    // Compares addresses: White() must hand out the atlas's own sprite, not a copy.
    EXPECT_EQ(&white, UiSprites::Find("White"));
    // x1 and y1 are the first texel past the sprite. Loops from x0 - 1 up to and including x1
    // therefore reach exactly one texel beyond each side.
    const int x0 = static_cast<int>(white.uv.x * UiSprites::ATLAS_WIDTH),
              x1 = static_cast<int>(white.uv.z * UiSprites::ATLAS_WIDTH);
    const int y0 = static_cast<int>(white.uv.y * UiSprites::ATLAS_HEIGHT),
              y1 = static_cast<int>(white.uv.w * UiSprites::ATLAS_HEIGHT);
    // One texel further each way: bilinear filtering reaches that far.
    for (int y = y0 - 1; y <= y1; ++y)
        for (int x = x0 - 1; x <= x1; ++x) {
            const std::uint8_t* p =
                &UiSprites::AtlasPixels()[(static_cast<std::size_t>(y) * UiSprites::ATLAS_WIDTH + x) * 4];
            // The bytes are added as int, so the sum does not wrap, and 1020 is reached only when
            // all four channels are 255.
            EXPECT_EQ(p[0] + p[1] + p[2] + p[3], 4 * 255) << x << "," << y;
        }
}

TEST(UiSprites, NineSlicedPanelsStretchWithoutSeams) {
    for (const char* name : NINE_SLICED) {
        const UiSprite& sprite = *UiSprites::Find(name);
        ASSERT_TRUE(sprite.HasBorder()) << name;
        const glm::vec4 b = sprite.border;
        // Opposite borders may meet but not overlap, or there would be no middle left to stretch.
        EXPECT_LE(b.x + b.z, sprite.size.x) << name;
        EXPECT_LE(b.y + b.w, sprite.size.y) << name;
        Pixels pixels(sprite);
        // The first and last column of the stretched middle. With a width of 64 and borders of 20
        // these are 20 and 43; with a width of 40 they are 20 and 19, and the loops over the
        // middle do nothing.
        const int left = static_cast<int>(b.x), right = pixels.Width() - static_cast<int>(b.z) - 1;
        const int bottom = static_cast<int>(b.y), top = pixels.Height() - static_cast<int>(b.w) - 1;
        // The stretched middle rows and columns repeat one profile, so stretching shows no step.
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = left; x <= right; ++x)
                EXPECT_NEAR(pixels.At(x, y)[3], pixels.At(left, y)[3], 2) << name << " column " << x << " row " << y;
        // The same check turned round: within a column, each middle row may differ from the first
        // one by at most 2 alpha levels.
        for (int x = 0; x < pixels.Width(); ++x)
            for (int y = bottom; y <= top; ++y)
                EXPECT_NEAR(pixels.At(x, y)[3], pixels.At(x, bottom)[3], 2) << name << " row " << y << " column " << x;
        // Round (or soft) corners: the corner pixel is clearer than the middle of the panel's edge.
        const bool soft = std::string(name) == "Shadow";  // fades out before its edge
        // Shadow is compared with the start of its middle, because its outer edge is itself faded;
        // the others are compared with the bottom edge just past the corner.
        EXPECT_LT(pixels.At(0, 0)[3], soft ? pixels.At(left, bottom)[3] : pixels.At(left, 0)[3]) << name;
    }
    for (const char* name : ALL_NAMES) {
        // Wrapping the name in std::string makes std::find compare text; two plain char pointers
        // would be compared by address.
        if (std::find(std::begin(NINE_SLICED), std::end(NINE_SLICED), std::string(name)) != std::end(NINE_SLICED))
            continue;
        EXPECT_FALSE(UiSprites::Find(name)->HasBorder()) << name;
    }
}

TEST(UiSprites, TwoToneIconsHaveASecondShade) {
    for (const char* name : {"Coin", "Lock", "Hint", "Video", "ShopBag", "Hand"}) {
        Pixels pixels(*UiSprites::Find(name));
        // Red is divided into eight bands of 32, so 200 and 210 are one shade (6) while 200 and
        // 230 are two (6 and 7). Only fully opaque pixels count, which keeps soft edges from
        // passing as a second shade.
        std::set<int> shades;
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x)
                if (pixels.At(x, y)[3] == 255) shades.insert(pixels.At(x, y)[0] / 32);
        EXPECT_GE(shades.size(), 2u) << name;
    }
}

}  // namespace

// A renderer paints the sprites a frame draws, one at a time: a sprite's cell (padding around
// it) holds what the whole atlas holds there, and the rest waits.
TEST(UiSprites, ASpriteIsPaintedAloneIntoItsOwnCell) {
    // Painting cannot be undone within a process, so this can only be tested before anything has
    // asked for the whole atlas.
    if (UiSprites::IsPainted()) GTEST_SKIP() << "an earlier test of this process painted the atlas";
    const std::vector<std::string>& names = UiSprites::Names();
    ASSERT_EQ(UiSprites::Count(), names.size());
    // A missing name gives names.size() here, which the next assertion catches before it is used
    // as an index.
    const auto coin = static_cast<std::size_t>(std::find(names.begin(), names.end(), "Coin") - names.begin());
    ASSERT_LT(coin, names.size());
    const UiSprite& sprite = *UiSprites::Find("Coin");
    const UiSprites::Cell cell = UiSprites::Paint(coin);
    EXPECT_FALSE(UiSprites::IsPainted()) << "the other sprites are not painted for it";
    ASSERT_NE(cell.rgba, nullptr);
    // Four pixels of padding on each side: 8 more in width and height, and an origin 4 lower on
    // both axes.
    EXPECT_EQ(cell.width, static_cast<int>(sprite.size.x) + 8);
    EXPECT_EQ(cell.height, static_cast<int>(sprite.size.y) + 8);
    EXPECT_EQ(cell.x, static_cast<int>(std::lround(sprite.uv.x * UiSprites::ATLAS_WIDTH)) - 4);
    EXPECT_EQ(cell.y, static_cast<int>(std::lround(sprite.uv.y * UiSprites::ATLAS_HEIGHT)) - 4);
    // cell.rgba is stepped by whole atlas rows, not by cell rows, so the cell is gathered row by
    // row. The copy is taken before AtlasPixels() paints the rest, so it holds what Paint alone
    // produced.
    std::vector<std::uint8_t> alone;
    for (int y = 0; y < cell.height; ++y)
        alone.insert(alone.end(), cell.rgba + static_cast<std::size_t>(y) * UiSprites::ATLAS_WIDTH * 4,
                     cell.rgba + (static_cast<std::size_t>(y) * UiSprites::ATLAS_WIDTH + cell.width) * 4);
    // Starting at 3 and stepping by 4 visits the alpha bytes only.
    int inked = 0;
    for (std::size_t i = 3; i < alone.size(); i += 4) inked += alone[i] > 0;
    EXPECT_GT(inked, cell.width * cell.height / 4) << "the coin is painted before the rest";
    const std::vector<std::uint8_t>& whole = UiSprites::AtlasPixels();
    EXPECT_TRUE(UiSprites::IsPainted());
    std::vector<std::uint8_t> there;
    for (int y = 0; y < cell.height; ++y) {
        // Byte offset of the cell's row in the whole atlas, now counted from the atlas's own
        // origin.
        const auto row = (static_cast<std::size_t>(cell.y + y) * UiSprites::ATLAS_WIDTH + cell.x) * 4;
        there.insert(there.end(), whole.begin() + static_cast<std::ptrdiff_t>(row),
                     whole.begin() + static_cast<std::ptrdiff_t>(row + cell.width * 4));
    }
    EXPECT_EQ(alone, there);
    // The padding is clear, so that filtering at the sprite's edge meets nothing of a neighbour.
    for (int x = 0; x < cell.width; ++x) EXPECT_EQ(alone[static_cast<std::size_t>(x) * 4 + 3], 0) << x;
}

// What a frame draws is wanted (a renderer sends those sprites); finding one is not drawing it.
TEST(UiSprites, DrawnSpritesAreWantedFoundOnesAreNot) {
    const std::vector<std::string>& names = UiSprites::Names();
    // Gives names.size() for a name that is not listed.
    auto index = [&names](const char* name) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    const UiSprite* heart = UiSprites::Find("Heart");
    ASSERT_NE(heart, nullptr);
    // Wanted marks outlast a test, so an earlier one may already have set this.
    if (UiSprites::IsWanted(index("Heart"))) GTEST_SKIP() << "an earlier test of this process drew it";
    EXPECT_FALSE(UiSprites::IsWanted(index("Heart")));
    UiSprites::Want(*heart);
    EXPECT_TRUE(UiSprites::IsWanted(index("Heart")));
    // No Want call is needed here: asking for White() is expected to mark it by itself.
    UiSprites::White();
    EXPECT_TRUE(UiSprites::IsWanted(index("White")));
    // Equal to Heart in content but at another address. Want has to take it without harm, and the
    // index one past the last name must still read as not wanted.
    const UiSprite stranger = *heart;  // not one of the atlas's
    UiSprites::Want(stranger);
    EXPECT_FALSE(UiSprites::IsWanted(names.size()));
}

// A run without a window never looks at the pixels: finding sprites paints nothing, and the
// pixels, once asked for, are the same whether painted in the background or not.
TEST(UiSprites, FindingSpritesPaintsNothingUntilThePixelsAreAskedFor) {
    if (UiSprites::IsPainted()) GTEST_SKIP() << "an earlier test of this process painted the atlas";
    ASSERT_NE(UiSprites::Find("Coin"), nullptr);
    EXPECT_FALSE(UiSprites::IsPainted());
    // The painting may still be under way when AtlasPixels() is called below; that call must
    // return the finished atlas all the same.
    UiSprites::PaintInBackground();
    const UiSprite* coin = UiSprites::Find("Coin");
    const std::vector<std::uint8_t>& pixels = UiSprites::AtlasPixels();
    EXPECT_TRUE(UiSprites::IsPainted());
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(UiSprites::ATLAS_WIDTH * UiSprites::ATLAS_HEIGHT * 4));
    // The coin's cell holds ink where its sprite says.
    const int cx = static_cast<int>((coin->uv.x + coin->uv.z) * 0.5f * UiSprites::ATLAS_WIDTH);
    // The middle of the sprite, so losing a fraction of a pixel to the cast does not matter.
    const int cy = static_cast<int>((coin->uv.y + coin->uv.w) * 0.5f * UiSprites::ATLAS_HEIGHT);
    EXPECT_GT(pixels[(static_cast<std::size_t>(cy) * UiSprites::ATLAS_WIDTH + cx) * 4 + 3], 0);
    // The same address before and after painting, so callers may keep the pointer.
    EXPECT_EQ(UiSprites::Find("Coin"), coin) << "the sprites handed out stay where they are";
}
