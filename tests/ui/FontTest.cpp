// The UI font: UTF-8 decoding, distance-field glyphs packed on first use, metrics and kerning.

#include "engine/Runtime.h"
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using engine::ui::Font;

namespace {

// Most tests share the one font that Font::Default() hands out, and FontTest's Runtime member
// gives each of them an empty atlas to start from. Asking for a glyph is what packs it, so tests
// that compare Version, PackGeneration or RowsUsed fix the order of their GetGlyph calls around
// those readings. FontPrepared builds its own Runtime and needs the font still unread in this
// process, or it skips. The decoder test needs no font at all, and the loading test works on Font
// objects of its own.
constexpr char32_t BAD = Font::REPLACEMENT;

// The input is a std::string and not a plain pointer because one case holds a NUL in its middle,
// which a pointer could not carry past.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

// One replacement stands for one bad byte, not for one bad sequence: the surrogate ED A0 80 gives
// three. Decoding picks up again at the very next byte, so the letter that cuts E2 82 short is
// kept after two marks.
TEST(Font, DecodesUtf8AndReplacesEachBadByte) {
    // A hex escape swallows every hex digit after it, so literals are split where a 5, b or A
    // follows one. The NUL case passes its length, 3, since a bare literal would end after the a.
    const Utf8Case cases[] = {
        {"empty", "", U""},
        {"ascii", "Go 1!", U"Go 1!"},
        {"two bytes", "caf\xC3\xA9", U"caf\u00E9"},
        {"three bytes",
         "\xE2\x82\xAC"
         "5",
         U"\u20AC5"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"highest codepoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"stray continuation",
         "a\x80"
         "b",
         {U'a', BAD, U'b'}},
        {"invalid lead", "\xFF\xFE", {BAD, BAD}},
        {"overlong two bytes", "\xC0\xAF", {BAD, BAD}},
        {"overlong three bytes", "\xE0\x80\xAF", {BAD, BAD, BAD}},
        {"surrogate", "\xED\xA0\x80", {BAD, BAD, BAD}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {BAD, BAD, BAD, BAD}},
        {"cut short at the end", "x\xE2\x82", {U'x', BAD, BAD}},
        {"cut short by a letter",
         "\xE2\x82"
         "A",
         {BAD, BAD, U'A'}},
        {"a NUL is a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    // The same string takes every result and begins non-empty, so the decoder has to replace what
    // it holds. The empty case comes first and would show "left over" if it only appended.
    std::u32string out = U"left over";
    for (const Utf8Case& c : cases) {
        Font::DecodeUtf8(c.bytes, out);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

class FontTest : public ::testing::Test {
protected:
    // The runtime member is constructed before SetUp runs, so the atlas is already fresh here. A
    // fatal failure in SetUp keeps the test body from running without a font.
    void SetUp() override { ASSERT_TRUE(Font::Default().IsLoaded()) << "install fonts-dejavu-core"; }
    engine::Runtime runtime;  // a fresh atlas for each test
};

TEST_F(FontTest, MetricsMatchTheBakedHeight) {
    Font& font = Font::Default();
    EXPECT_GT(font.Ascent(), 0.0f);
    EXPECT_LT(font.Descent(), 0.0f);
    // Descent is negative, below the baseline, so subtracting it adds the two parts up to the full
    // height.
    EXPECT_NEAR(font.Ascent() - font.Descent(), Font::SDF_PIXEL_HEIGHT, 0.5f);
    EXPECT_GE(font.LineGap(), 0.0f);
}

TEST_F(FontTest, GlyphIsADistanceFieldInsideTheAtlas) {
    Font& font = Font::Default();
    const Font::Glyph glyph = font.GetGlyph(U'I');
    ASSERT_TRUE(glyph.present);
    EXPECT_GT(glyph.advance, 0.0f);
    // The bitmap is the stroke plus the field's padding on every side.
    EXPECT_GT(glyph.size.x, 2.0f * Font::SDF_PADDING);
    EXPECT_GT(glyph.size.y, 2.0f * Font::SDF_PADDING + 20.0f);
    EXPECT_GE(glyph.uv.x, 0.0f);
    EXPECT_GE(glyph.uv.y, 0.0f);
    EXPECT_LE(glyph.uv.z, 1.0f);
    EXPECT_LE(glyph.uv.w, 1.0f);
    // uv holds the low corner in x and y and the high corner in z and w, as fractions of the
    // atlas. Multiplied by the atlas size, their difference must give back the bitmap's size in
    // pixels.
    EXPECT_NEAR((glyph.uv.z - glyph.uv.x) * Font::ATLAS_WIDTH, glyph.size.x, 1e-3f);
    EXPECT_NEAR((glyph.uv.w - glyph.uv.y) * Font::ATLAS_HEIGHT, glyph.size.y, 1e-3f);
    // 'I' sits on the baseline: its bitmap starts a padding's depth below it.
    EXPECT_NEAR(glyph.offset.y, -static_cast<float>(Font::SDF_PADDING), 1.5f);
    const auto& atlas = font.AtlasPixels();
    // Turns a uv point into an index into the field, which is one byte a pixel, row after row. A u
    // or v of exactly 1 would fall past the last column or row; the two points read below stay
    // short of that.
    auto at = [&](float u, float v) {
        int x = static_cast<int>(u * Font::ATLAS_WIDTH), y = static_cast<int>(v * Font::ATLAS_HEIGHT);
        return atlas[static_cast<std::size_t>(y) * Font::ATLAS_WIDTH + x];
    };
    const glm::vec4 uv = glyph.uv;
    EXPECT_GT(at(0.5f * (uv.x + uv.z), 0.5f * (uv.y + uv.w)), 128) << "the stroke's middle is inside";
    EXPECT_LT(at(uv.x, uv.y), 60) << "the padding's corner is far outside";
}

TEST_F(FontTest, SpaceHasAnAdvanceAndNoBitmap) {
    const Font::Glyph space = Font::Default().GetGlyph(U' ');
    EXPECT_TRUE(space.present);
    EXPECT_GT(space.advance, 0.0f);
    EXPECT_EQ(space.size, glm::vec2(0.0f));
    EXPECT_EQ(space.uv, glm::vec4(0.0f));
}

TEST_F(FontTest, MissingCodepointDrawsTheReplacementMark) {
    Font& font = Font::Default();
    // A codepoint the font lacks is marked as not present but carries the replacement's place in
    // the atlas, so it can be drawn like any other glyph.
    const Font::Glyph missing = font.GetGlyph(U'\U0010FFFD');
    const Font::Glyph replacement = font.GetGlyph(Font::REPLACEMENT);
    EXPECT_FALSE(missing.present);
    EXPECT_TRUE(replacement.present);
    EXPECT_EQ(missing.uv, replacement.uv);
    EXPECT_GT(missing.size.x, 0.0f);
}

TEST_F(FontTest, VersionMovesOnlyWhenTheAtlasGainsAGlyph) {
    Font& font = Font::Default();
    // Packs Q before the counters are read; otherwise the second request could be the one that
    // moves the version.
    font.GetGlyph(U'Q');
    const std::uint32_t version = font.Version(), generation = font.PackGeneration();
    font.GetGlyph(U'Q');
    EXPECT_EQ(font.Version(), version) << "a glyph met before costs nothing";
    font.GetGlyph(U'W');
    EXPECT_NE(font.Version(), version);
    EXPECT_EQ(font.PackGeneration(), generation) << "an added glyph leaves the others where they are";
}

TEST_F(FontTest, FullAtlasIsPackedAfreshAndKeepsWorking) {
    Font& font = Font::Default();
    const std::uint32_t generation = font.PackGeneration();
    // Latin, Greek and Cyrillic: more glyphs than a 1024 x 1024 atlas holds at this size.
    for (char32_t c = 0x100; c < 0x500 && font.PackGeneration() == generation; ++c) font.GetGlyph(c);
    ASSERT_NE(font.PackGeneration(), generation);
    const Font::Glyph a = font.GetGlyph(U'a');
    EXPECT_TRUE(a.present);
    EXPECT_GT(a.size.x, 0.0f);
}

TEST_F(FontTest, ResetStartsAnEmptyAtlas) {
    Font& font = Font::Default();
    font.GetGlyph(U'K');
    const std::uint32_t generation = font.PackGeneration();
    Font::ResetStatics();
    // The reference taken before the reset is still used after it: the atlas is emptied, the font
    // object stays.
    EXPECT_NE(font.PackGeneration(), generation);
    const Font::Glyph k = font.GetGlyph(U'K');
    EXPECT_EQ(glm::vec2(k.uv.x, k.uv.y), glm::vec2(0.0f)) << "the first glyph of an empty atlas sits at its corner";
}

// Only the rows up to RowsUsed hold glyphs (a renderer sends no more of the atlas than those).
TEST_F(FontTest, NoGlyphLiesBeyondTheRowsUsed) {
    Font& font = Font::Default();
    EXPECT_EQ(font.RowsUsed(), 0);
    for (char32_t c = U'!'; c <= U'~'; ++c) font.GetGlyph(c);
    const int rows = font.RowsUsed();
    ASSERT_GT(rows, 0);
    // Were every row used, the check of the unused rows below would run over an empty range and
    // pass without looking at anything.
    ASSERT_LT(rows, Font::ATLAS_HEIGHT) << "the printable ASCII glyphs fill part of the atlas";
    const std::vector<std::uint8_t>& field = font.AtlasPixels();
    // The field is stored row by row, so rows times the width is the first byte of the first
    // unused row.
    const auto firstUnused = static_cast<std::size_t>(rows) * Font::ATLAS_WIDTH;
    EXPECT_TRUE(std::all_of(field.begin() + static_cast<std::ptrdiff_t>(firstUnused), field.end(),
                            [](std::uint8_t v) { return v == 0; }));
    // These glyphs were all packed above, so this pass only reads where they lie; uv.w is the edge
    // furthest down the rows.
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        const Font::Glyph& glyph = font.GetGlyph(c);
        EXPECT_LE(glyph.uv.w * Font::ATLAS_HEIGHT, static_cast<float>(rows)) << static_cast<char>(c);
    }
}

// A window's first text is baked on another thread while the window opens: the font then
// handed out already has those glyphs (asking for them adds nothing), and the others come as
// ever.
TEST(FontPrepared, TheFontReadInTheBackgroundHasTheTextsGlyphs) {
    engine::Runtime runtime;
    if (!Font::PrepareInBackground("Ab")) GTEST_SKIP() << "an earlier test of this process has read the font already";
    EXPECT_FALSE(Font::PrepareInBackground("Cd")) << "one font is read once";
    Font& font = Font::Default();
    ASSERT_TRUE(font.IsLoaded()) << "install fonts-dejavu-core";
    // Read once the font has been handed out, so the glyphs baked in the background are already
    // counted and only later additions can move it.
    const std::uint32_t version = font.Version();
    EXPECT_TRUE(font.GetGlyph(U'A').present);
    EXPECT_TRUE(font.GetGlyph(U'b').present);
    EXPECT_EQ(font.Version(), version) << "A and b were baked";
    // C was named only in the refused second call, so it is new to the atlas.
    font.GetGlyph(U'C');
    EXPECT_NE(font.Version(), version);
    EXPECT_EQ(&Font::Default(), &font);
}

TEST_F(FontTest, KerningPullsKnownPairsTogether) {
    Font& font = Font::Default();
    EXPECT_LT(font.Kerning(U'A', U'V'), 0.0f);
    EXPECT_LT(font.Kerning(U'T', U'o'), 0.0f);
    EXPECT_EQ(font.Kerning(U'l', U'l'), 0.0f);
}

TEST(FontLoad, RefusesFilesThatAreNotFonts) {
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "curbside-font-junk.ttf";
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before Load opens it.
    std::ofstream(junk) << "this is not a font file at all";
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "curbside-font-empty.ttf";
    // The braces matter: with parentheses this would declare a stream named empty and create no
    // file.
    std::ofstream{empty};
    for (const std::filesystem::path& path : {junk, empty, std::filesystem::path("/nonexistent/font.ttf")}) {
        // Font and message are new for each path, so an error left by one file cannot pass for the
        // next one's.
        Font font;
        std::string error;
        EXPECT_FALSE(font.Load(path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
        EXPECT_FALSE(font.IsLoaded()) << path;
        // A font that failed to load must still answer a glyph request, with a glyph that is not
        // present.
        EXPECT_FALSE(font.GetGlyph(U'a').present) << path;
    }
    std::filesystem::remove(junk);
    std::filesystem::remove(empty);
}

}  // namespace
