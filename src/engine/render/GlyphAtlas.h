#pragma once
// The font's printable ASCII glyphs baked into a one-channel bitmap with stb_truetype, and
// their metrics, for text in the world. The font is DejaVu Sans Bold; when it is not at its
// usual place, fontconfig is asked where it is.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::render {

class GlyphAtlas {
public:
    static constexpr int WIDTH = 512;
    static constexpr int HEIGHT = 256;
    static constexpr float BAKE_PIXEL_HEIGHT = 44.0f;
    static constexpr int FIRST_CHAR = 32;
    static constexpr int CHAR_COUNT = 95;

    struct Glyph {
        glm::ivec4 box{0};    // x0, y0, x1, y1 in the bitmap, y down
        glm::vec2 offset{0};  // of the box's top-left from the pen, pixels, y down
        float advance = 0;    // pixels
    };

    // Reads and bakes the font; false (with an error) when no font can be read.
    bool Load(std::string& error);
    bool Load(const std::filesystem::path& fontFile, std::string& error);
    bool IsLoaded() const { return !bitmap.empty(); }

    const std::vector<std::uint8_t>& Bitmap() const { return bitmap; }
    // The glyph for a character; characters outside printable ASCII get '?'.
    const Glyph& GlyphFor(char c) const;
    float Ascent() const { return ascent; }    // pixels above the baseline
    float Descent() const { return descent; }  // pixels below it (negative)

    // Coverage of one codepoint rasterised at pixelHeight, centred in a size x size bitmap.
    std::vector<std::uint8_t> Rasterise(int codepoint, float pixelHeight, int size) const;

    static std::filesystem::path DefaultFontPath();

private:
    std::vector<unsigned char> fontData;
    std::vector<std::uint8_t> bitmap;
    std::vector<Glyph> glyphs;
    float ascent = 0, descent = 0;
};

}  // namespace engine::render
