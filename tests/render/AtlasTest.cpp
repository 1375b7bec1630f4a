// The sprite atlas and the glyphs: every built-in icon is drawn (some coverage, clear edges), the
// seven colour marks differ from each other, and the glyph rectangles land inside the picture.
// GL-free: the atlas is a picture in memory.

#include "engine/render/GlyphAtlas.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace engine::render {
namespace {

// Tests the sprite atlas, the glyph metrics and the PNG writer. The suite builds one glyph atlas
// and one sprite atlas before its first case, and the fixture's cases share them as statics. The
// icon cases look up a rectangle by name, scale it from texture fractions to pixels and read alpha
// straight from the picture. The glyph case compares metrics and rectangle edges without reading
// pixels. The screenshot case needs no fixture and works through a temporary file.
class AtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The result is kept, not asserted, so the icon cases still run without the font; only the
        // glyph case insists on it.
        fontLoaded = glyphs.Load(error);
        atlas.Build(glyphs);
    }
    // Alpha inside the rectangle: the share of covered pixels, and whether the border row is clear.
    static void Coverage(const glm::vec4& rect, float& covered, bool& clearBorder) {
        // The rectangle holds fractions of the atlas: left and top in x and y, right and bottom in
        // z and w. The loops treat right and bottom as exclusive.
        int x0 = static_cast<int>(rect.x * SpriteAtlas::WIDTH), x1 = static_cast<int>(rect.z * SpriteAtlas::WIDTH);
        int y0 = static_cast<int>(rect.y * SpriteAtlas::HEIGHT), y1 = static_cast<int>(rect.w * SpriteAtlas::HEIGHT);
        int on = 0, total = 0;
        clearBorder = true;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                std::uint8_t a = atlas.Pixels()[(static_cast<std::size_t>(y) * SpriteAtlas::WIDTH + x) * 4 + 3];
                on += a > 127;
                ++total;
                // Border pixels may have alpha up to 200, so a soft edge passes although it
                // already counts as covered from 128.
                if ((y == y0 || y == y1 - 1 || x == x0 || x == x1 - 1) && a > 200) clearBorder = false;
            }
        // An empty rectangle yields 0 instead of dividing by zero, and so fails the caller's lower
        // bound.
        covered = total ? static_cast<float>(on) / static_cast<float>(total) : 0.0f;
    }
    static inline GlyphAtlas glyphs;
    static inline SpriteAtlas atlas;
    static inline bool fontLoaded = false;
};

TEST_F(AtlasTest, EveryBuiltInIconIsDrawnInsideItsCell) {
    std::vector<std::string> names = {"QuestionMark", "RoundedSquare", "Dot", "Arrow"};
    for (std::string_view mark : SpriteAtlas::COLOUR_MARKS) names.emplace_back(mark);
    for (const std::string& name : names) {
        glm::vec4 rect;
        ASSERT_TRUE(atlas.IconRect(name, rect)) << name;
        float covered = 0;
        bool clear = false;
        Coverage(rect, covered, clear);
        EXPECT_GT(covered, 0.12f) << name;
        EXPECT_LT(covered, 0.97f) << name;
        EXPECT_TRUE(clear) << name << " touches its cell's edge";
    }
    glm::vec4 rect;
    EXPECT_FALSE(atlas.IconRect("Teapot", rect));
}

TEST_F(AtlasTest, TheSevenColourMarksHaveSevenDifferentShapes) {
    std::set<std::string> shapes;  // each shape's coarse coverage, one character a sample
    for (std::string_view mark : SpriteAtlas::COLOUR_MARKS) {
        glm::vec4 rect;
        ASSERT_TRUE(atlas.IconRect(mark, rect));
        std::string alpha;
        int x0 = static_cast<int>(rect.x * SpriteAtlas::WIDTH), y0 = static_cast<int>(rect.y * SpriteAtlas::HEIGHT);
        // Every fourth pixel of a 56 by 56 area gives 14 x 14 = 196 characters. Marks with the
        // same coarse shape give equal strings, which the set merges, so its size falls short.
        for (int y = 0; y < 56; y += 4)
            for (int x = 0; x < 56; x += 4)
                alpha.push_back(
                    atlas.Pixels()[(static_cast<std::size_t>(y0 + y) * SpriteAtlas::WIDTH + x0 + x) * 4 + 3] > 127
                        ? '1'
                        : '0');
        shapes.insert(alpha);
    }
    EXPECT_EQ(shapes.size(), SpriteAtlas::COLOUR_MARKS.size());
}

TEST_F(AtlasTest, GlyphsLieBelowTheIconsWithRoomToAdvance) {
    ASSERT_TRUE(fontLoaded) << "DejaVu Sans Bold is needed (fonts-dejavu-core)";
    EXPECT_GT(glyphs.Ascent(), 0.0f);
    EXPECT_LT(glyphs.Descent(), 0.0f);
    for (char c : std::string("0123456789?x")) {
        const GlyphAtlas::Glyph& g = glyphs.GlyphFor(c);
        EXPECT_GT(g.advance, 0.0f) << c;
        glm::vec4 rect = atlas.GlyphRect(g);
        EXPECT_GE(rect.y, static_cast<float>(SpriteAtlas::ICONS_HEIGHT) / SpriteAtlas::HEIGHT) << c;
        EXPECT_LE(rect.y, 1.0f) << c;
        // Glyph rectangles run upwards, with y as the larger value, whereas Coverage needs icon
        // rectangles with y as the smaller.
        EXPECT_GT(rect.y, rect.w) << c << ": the bottom-left corner samples the glyph's bottom row";
        EXPECT_LT(rect.x, rect.z) << c;
    }
    // Outside printable ASCII a character is drawn as '?'.
    EXPECT_EQ(glyphs.GlyphFor('\x01').box, glyphs.GlyphFor('?').box);
}

TEST(ScreenshotTest, RefusesPicturesWhoseSizeDoesNotMatch) {
    struct Case {
        int width, height;
        std::size_t bytes;
    };
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "curbside-screenshot-test.png";
    // A 4 by 4 picture needs 4 x 4 x 4 = 64 bytes, so 63 and 65 each miss by one. The 20000 by 1
    // case has its exact 80000 bytes, so only its dimensions can get it refused.
    for (Case c : {Case{0, 4, 0}, Case{4, -1, 0}, Case{4, 4, 63}, Case{4, 4, 65}, Case{20000, 1, 80000}}) {
        std::string error;
        EXPECT_FALSE(Screenshot::WritePng(path, c.width, c.height, std::vector<std::uint8_t>(c.bytes), error))
            << c.width << " x " << c.height;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_TRUE(Screenshot::WritePng(path, 4, 4, std::vector<std::uint8_t>(64, 255), error)) << error;
    // A PNG's signature alone takes eight bytes, so the file must hold more than that.
    EXPECT_GT(std::filesystem::file_size(path), 8u);
    std::filesystem::remove(path);
    EXPECT_FALSE(Screenshot::WritePng("/nonexistent-folder/x.png", 4, 4, std::vector<std::uint8_t>(64), error));
}

}  // namespace
}  // namespace engine::render
