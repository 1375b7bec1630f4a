/*
 * Finds a font file, bakes a run of characters into one bitmap and keeps the metrics needed to lay
 * text out. Load must succeed before the glyphs are of use; until then GlyphFor gives an empty
 * glyph and Rasterise a blank picture. The font's bytes are kept after baking, because Rasterise
 * draws other codepoints from them on demand.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <system_error>

namespace engine::render {

namespace {
constexpr std::size_t MAX_FONT_BYTES = 16 * 1024 * 1024;
constexpr const char* USUAL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Asks fontconfig; the command is fixed and only its answer, checked to be a file, is used.
std::filesystem::path AskFontconfig() {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen("fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null", "r"),
                                               ::pclose);
    if (!pipe) return {};
    std::array<char, 1024> buffer{};
    // One byte fewer than the buffer is read, so an answer is cut at 1023 bytes. No answer gives
    // an empty path, which fails the file test below.
    std::size_t n = std::fread(buffer.data(), 1, buffer.size() - 1, pipe.get());
    std::filesystem::path found(std::string(buffer.data(), n));
    std::error_code ec;
    return std::filesystem::is_regular_file(found, ec) ? found : std::filesystem::path();
}
}  // namespace

std::filesystem::path GlyphAtlas::DefaultFontPath() {
    std::error_code ec;
    if (std::filesystem::is_regular_file(USUAL_FONT, ec)) return USUAL_FONT;
    return AskFontconfig();
}

bool GlyphAtlas::Load(std::string& error) {
    std::filesystem::path path = DefaultFontPath();
    if (path.empty()) {
        error = "no DejaVu Sans Bold font found (install fonts-dejavu-core)";
        return false;
    }
    return Load(path, error);
}

bool GlyphAtlas::Load(const std::filesystem::path& fontFile, std::string& error) {
    std::string text;
    if (!Files::ReadAll(fontFile, text, error, MAX_FONT_BYTES)) return false;
    // stb_truetype points into these bytes instead of copying them, so they must outlive each
    // stbtt_fontinfo made from them.
    fontData.assign(text.begin(), text.end());
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, fontData.data(), stbtt_GetFontOffsetForIndex(fontData.data(), 0))) {
        error = "the font file " + fontFile.string() + " cannot be read";
        fontData.clear();
        return false;
    }
    std::vector<stbtt_bakedchar> baked(CHAR_COUNT);
    bitmap.assign(static_cast<std::size_t>(WIDTH) * HEIGHT, 0);
    int rows = stbtt_BakeFontBitmap(fontData.data(), 0, BAKE_PIXEL_HEIGHT, bitmap.data(), WIDTH, HEIGHT, FIRST_CHAR,
                                    CHAR_COUNT, baked.data());
    // A result of zero or less means the bitmap ran out of room; loading still succeeds with the
    // glyphs that fitted.
    if (rows <= 0) Log::Warning("[Renderer]: Not every glyph fitted the text atlas.");
    glyphs.clear();
    for (const stbtt_bakedchar& b : baked) glyphs.push_back({{b.x0, b.y0, b.x1, b.y1}, {b.xoff, b.yoff}, b.xadvance});
    int a = 0, d = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &a, &d, &gap);
    // The same pixel height as the bake, so ascent and descent are in the same pixels as the glyph
    // boxes and advances.
    float scale = stbtt_ScaleForPixelHeight(&info, BAKE_PIXEL_HEIGHT);
    ascent = static_cast<float>(a) * scale;
    descent = static_cast<float>(d) * scale;
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::GlyphFor(char c) const {
    static const Glyph none;
    if (glyphs.empty()) return none;
    // 'A' is 65 and gives index 33; a newline is 10, gives -22 and becomes '?'. Bytes are looked
    // up singly, so a two-byte UTF-8 letter shows as two question marks.
    int index = static_cast<unsigned char>(c) - FIRST_CHAR;
    if (index < 0 || index >= CHAR_COUNT) index = '?' - FIRST_CHAR;
    return glyphs[static_cast<std::size_t>(index)];
}

std::vector<std::uint8_t> GlyphAtlas::Rasterise(int codepoint, float pixelHeight, int size) const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size, 0);
    stbtt_fontinfo info;
    if (fontData.empty() || !stbtt_InitFont(&info, fontData.data(), 0)) return out;
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&info, codepoint, scale, scale, &x0, &y0, &x1, &y1);
    // A glyph larger than the square is cut at its right and bottom edges instead of being shrunk.
    int w = std::min(x1 - x0, size), h = std::min(y1 - y0, size);
    if (w <= 0 || h <= 0) return out;
    int left = (size - w) / 2, top = (size - h) / 2;
    // The row stride is the whole square's side, so the glyph lands inside it. A 30 x 40 glyph in
    // a 64 square starts at column 17, row 12.
    stbtt_MakeCodepointBitmap(&info, out.data() + top * size + left, w, h, size, scale, scale, codepoint);
    return out;
}

}  // namespace engine::render
