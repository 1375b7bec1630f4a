#pragma once
// The UI's font, DejaVu Sans Bold (found as engine::render::GlyphAtlas finds it: the usual path,
// else fontconfig), read with stb_truetype. Glyphs are rasterised on first use as signed distance
// fields at one size into a one-channel atlas that grows a row at a time; any size of text, and
// its outline, is drawn from them. Everything here is plain CPU work, so it builds wherever the
// game does (a browser build has no SDL2_ttf). Main thread only (PrepareInBackground's thread
// works on a font of its own until it hands it over).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::ui {

class Font {
public:
    static constexpr float SDF_PIXEL_HEIGHT = 48.0f;  // the size glyphs are baked at
    static constexpr int SDF_PADDING = 6;             // pixels of distance field around a glyph
    static constexpr int ATLAS_WIDTH = 1024;
    static constexpr int ATLAS_HEIGHT = 1024;
    static constexpr char32_t REPLACEMENT = U'\uFFFD';

    struct Glyph {
        glm::vec4 uv{0.0f};      // u0, v0 (bottom-left), u1, v1 (top-right); zero for no bitmap (space)
        glm::vec2 offset{0.0f};  // of the bitmap's bottom-left from the pen on the baseline, baked pixels, y up
        glm::vec2 size{0.0f};    // of the bitmap, baked pixels
        float advance = 0.0f;    // baked pixels
        bool present = false;    // the font has this codepoint
    };

    // The game's font, loaded on first use; IsLoaded() false (warned once) when none can be read:
    // text then draws nothing and measures zero.
    static Font& Default();
    // Reads the game's font and bakes the glyphs of text (UTF-8) on a thread of its own, for a
    // window whose first picture will show that text; Default then takes that font, waiting for
    // it if need be, instead of reading its own. Call after the Runtime is made (it resets fonts).
    // False (and nothing done) once the font is read or being read, and in a build without threads.
    static bool PrepareInBackground(std::string text);
    bool Load(const std::filesystem::path& file, std::string& error);
    bool IsLoaded() const { return !fontData.empty(); }

    // Rasterises on first use. A codepoint the font lacks gives the replacement glyph (or '?').
    const Glyph& GetGlyph(char32_t codepoint);
    float Kerning(char32_t left, char32_t right) const;  // baked pixels
    float Ascent() const { return ascent; }              // baked pixels above the baseline
    float Descent() const { return descent; }            // below it (negative)
    float LineGap() const { return lineGap; }

    // One channel, row 0 at v = 0; the renderer uploads it again when Version() changes.
    const std::vector<std::uint8_t>& AtlasPixels() const { return atlas; }
    std::uint32_t Version() const { return version; }
    // The rows from 0 that hold glyphs (the rest of the atlas is empty).
    int RowsUsed() const { return std::min(ATLAS_HEIGHT, cursorY + rowHeight); }
    // Bumped when the atlas is emptied and packed afresh (full, or the font reloaded): the uv of
    // glyphs handed out before are stale. Adding a glyph changes Version() only.
    std::uint32_t PackGeneration() const { return generation; }

    // Invalid bytes decode as REPLACEMENT, one per bad byte; out is cleared first.
    static void DecodeUtf8(std::string_view text, std::u32string& out);
    static void ResetStatics();

private:
    bool Place(int width, int height, int& x, int& y);

    std::vector<unsigned char> fontData;
    std::vector<std::uint8_t> fontInfoStorage;  // stbtt_fontinfo, kept opaque here
    std::vector<std::uint8_t> atlas;
    std::unordered_map<char32_t, Glyph> glyphs;
    float scale = 0, ascent = 0, descent = 0, lineGap = 0;
    int cursorX = 0, cursorY = 0, rowHeight = 0;
    std::uint32_t version = 1;
    std::uint32_t generation = 1;
};

}  // namespace engine::ui
