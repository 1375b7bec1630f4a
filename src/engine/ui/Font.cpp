#include "engine/ui/Font.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Threads.h"

// A private copy of stb_truetype: the renderer links the library's own, and the UI must also
// build where that library is not (the browser build).
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <system_error>

namespace engine::ui {

namespace {
constexpr std::size_t MAX_FONT_BYTES = 16 * 1024 * 1024;
constexpr const char* USUAL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr unsigned char ON_EDGE = 128;
// The distance field spans SDF_PADDING pixels either side of the outline over the byte's range.
constexpr float DISTANCE_SCALE = static_cast<float>(ON_EDGE) / static_cast<float>(Font::SDF_PADDING);
constexpr int GUTTER = 1;  // empty pixels between glyphs, so that filtering keeps them apart

// Asks fontconfig; the command is fixed and only its answer, checked to be a file, is used.
std::filesystem::path AskFontconfig() {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen("fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null", "r"),
                                               ::pclose);
    if (!pipe) return {};
    std::array<char, 1024> buffer{};
    std::size_t n = std::fread(buffer.data(), 1, buffer.size() - 1, pipe.get());
    std::filesystem::path found(std::string(buffer.data(), n));
    std::error_code ec;
    return std::filesystem::is_regular_file(found, ec) ? found : std::filesystem::path();
}

std::filesystem::path DefaultFontPath() {
    std::error_code ec;
    if (std::filesystem::is_regular_file(USUAL_FONT, ec)) return USUAL_FONT;
    return AskFontconfig();
}

std::unique_ptr<Font> defaultFont;

// A default font read, and some glyphs baked, on another thread, with what went wrong.
struct Prepared {
    std::unique_ptr<Font> font;
    std::string error;
};
std::future<Prepared> preparing;

Prepared ReadDefault() {
    Prepared made{std::make_unique<Font>(), "no DejaVu Sans Bold font found (install fonts-dejavu-core)"};
    std::filesystem::path path = DefaultFontPath();
    if (!path.empty() && made.font->Load(path, made.error)) made.error.clear();
    return made;
}

// Takes the font made in the background, if one is being made.
void AdoptPrepared() {
    if (!preparing.valid()) return;
    Prepared made = preparing.get();
    if (!made.error.empty()) Log::Warning("[UI]: {0}; the UI's text is left out.", made.error);
    defaultFont = std::move(made.font);
}

std::uint32_t ReadBig(const std::vector<unsigned char>& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | data[at + static_cast<std::size_t>(i)];
    return value;
}

// stb_truetype trusts the file it reads: before it sees one, the table directory at offset must
// lie inside the bytes, and every table it lists too.
bool TablesInside(const std::vector<unsigned char>& data, int offset) {
    if (offset < 0) return false;
    const auto start = static_cast<std::size_t>(offset);
    if (start + 12 > data.size()) return false;
    const std::size_t tables = ReadBig(data, start + 4, 2);
    if (tables == 0 || start + 12 + tables * 16 > data.size()) return false;
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t record = start + 12 + t * 16;
        const std::uint64_t at = ReadBig(data, record + 8, 4), length = ReadBig(data, record + 12, 4);
        if (at + length > data.size()) return false;
    }
    return true;
}

// The length a lead byte announces, and the smallest codepoint that length may carry (shorter
// forms are overlong and refused); 0 for a byte that cannot start a sequence.
int SequenceLength(unsigned char lead, char32_t& minimum) {
    if (lead < 0x80) return minimum = 0, 1;
    if (lead >= 0xC2 && lead <= 0xDF) return minimum = 0x80, 2;
    if (lead >= 0xE0 && lead <= 0xEF) return minimum = 0x800, 3;
    if (lead >= 0xF0 && lead <= 0xF4) return minimum = 0x10000, 4;
    return 0;
}
}  // namespace

ENGINE_REGISTER_STATICS(Font);

void Font::ResetStatics() {
    AdoptPrepared();
    // The font file stays read (it never changes); the atlas starts empty, so that what a run
    // draws does not depend on what the runs before it drew.
    if (!defaultFont || !defaultFont->IsLoaded()) return;
    defaultFont->glyphs.clear();
    std::fill(defaultFont->atlas.begin(), defaultFont->atlas.end(), std::uint8_t{0});
    defaultFont->cursorX = defaultFont->cursorY = defaultFont->rowHeight = 0;
    ++defaultFont->generation;
    ++defaultFont->version;
}

Font& Font::Default() {
    AdoptPrepared();
    if (!defaultFont) {
        Prepared made = ReadDefault();
        if (!made.error.empty()) Log::Warning("[UI]: {0}; the UI's text is left out.", made.error);
        defaultFont = std::move(made.font);
    }
    return *defaultFont;
}

bool Font::PrepareInBackground(std::string text) {
    if (!THREADS_AVAILABLE || defaultFont || preparing.valid()) return false;
    preparing = std::async(std::launch::async, [text = std::move(text)] {
        Prepared made = ReadDefault();
        std::u32string codepoints;
        DecodeUtf8(text, codepoints);
        if (made.font->IsLoaded())
            for (char32_t c : codepoints) made.font->GetGlyph(c);
        return made;
    });
    return true;
}

bool Font::Load(const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    if (!Files::ReadAll(file, bytes, error, MAX_FONT_BYTES)) return false;
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
    std::vector<std::uint8_t> info(sizeof(stbtt_fontinfo));
    auto* fontInfo = reinterpret_cast<stbtt_fontinfo*>(info.data());
    // A collection's header names where its first font starts.
    const bool collection = data.size() >= 16 && std::memcmp(data.data(), "ttcf", 4) == 0;
    const int offset = collection ? static_cast<int>(std::min<std::uint32_t>(ReadBig(data, 12, 4), INT32_MAX)) : 0;
    if (!TablesInside(data, offset) || !stbtt_InitFont(fontInfo, data.data(), offset)) {
        error = "the font file " + file.string() + " cannot be read";
        return false;
    }
    fontData = std::move(data);
    fontInfoStorage = std::move(info);
    // stb_truetype keeps a pointer into the bytes, which a moved vector keeps where they were.
    fontInfo = reinterpret_cast<stbtt_fontinfo*>(fontInfoStorage.data());
    scale = stbtt_ScaleForPixelHeight(fontInfo, SDF_PIXEL_HEIGHT);
    int a = 0, d = 0, gap = 0;
    stbtt_GetFontVMetrics(fontInfo, &a, &d, &gap);
    ascent = static_cast<float>(a) * scale;
    descent = static_cast<float>(d) * scale;
    lineGap = static_cast<float>(gap) * scale;
    atlas.assign(static_cast<std::size_t>(ATLAS_WIDTH) * ATLAS_HEIGHT, 0);
    glyphs.clear();
    cursorX = cursorY = rowHeight = 0;
    ++generation;
    ++version;
    return true;
}

bool Font::Place(int width, int height, int& x, int& y) {
    if (width + GUTTER > ATLAS_WIDTH || height + GUTTER > ATLAS_HEIGHT) return false;
    if (cursorX + width + GUTTER > ATLAS_WIDTH) {
        cursorX = 0;
        cursorY += rowHeight;
        rowHeight = 0;
    }
    if (cursorY + height + GUTTER > ATLAS_HEIGHT) return false;
    x = cursorX;
    y = cursorY;
    cursorX += width + GUTTER;
    rowHeight = std::max(rowHeight, height + GUTTER);
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    static const Glyph none;
    if (!IsLoaded()) return none;
    if (auto found = glyphs.find(codepoint); found != glyphs.end()) return found->second;
    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(fontInfoStorage.data());
    const int index = codepoint <= 0x10FFFF ? stbtt_FindGlyphIndex(info, static_cast<int>(codepoint)) : 0;
    if (index == 0) {
        // Stand in with the replacement mark (or '?' in a font without one); kept under this
        // codepoint so that the next lookup is as quick as any other.
        const bool hasReplacement = stbtt_FindGlyphIndex(info, static_cast<int>(REPLACEMENT)) != 0;
        const char32_t standIn = hasReplacement ? REPLACEMENT : U'?';
        Glyph copy = codepoint == standIn ? Glyph{} : GetGlyph(standIn);
        copy.present = false;
        return glyphs[codepoint] = copy;
    }
    Glyph glyph;
    glyph.present = true;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(info, scale, index, SDF_PADDING, ON_EDGE, DISTANCE_SCALE, &w, &h, &xoff, &yoff);
    if (!sdf) return glyphs[codepoint] = glyph;  // a space: an advance, no picture
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) {
        // Full: start again with this glyph; the texts that used the old layout see the new
        // generation and place their glyphs again.
        Log::Info("[UI]: The font atlas is full ({0} glyphs); packed afresh.", glyphs.size());
        glyphs.clear();
        std::fill(atlas.begin(), atlas.end(), std::uint8_t{0});
        cursorX = cursorY = rowHeight = 0;
        ++generation;
        if (!Place(w, h, x, y)) {
            stbtt_FreeSDF(sdf, nullptr);
            return glyphs[codepoint] = glyph;
        }
    }
    // The bitmap is top row first; the atlas is bottom row first (row 0 at v = 0).
    for (int row = 0; row < h; ++row) {
        std::uint8_t* out = &atlas[static_cast<std::size_t>(y + h - 1 - row) * ATLAS_WIDTH + x];
        std::memcpy(out, sdf + static_cast<std::ptrdiff_t>(row) * w, static_cast<std::size_t>(w));
    }
    stbtt_FreeSDF(sdf, nullptr);
    glyph.uv = {static_cast<float>(x) / ATLAS_WIDTH, static_cast<float>(y) / ATLAS_HEIGHT,
                static_cast<float>(x + w) / ATLAS_WIDTH, static_cast<float>(y + h) / ATLAS_HEIGHT};
    glyph.offset = {static_cast<float>(xoff), -static_cast<float>(yoff + h)};
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    ++version;
    return glyphs[codepoint] = glyph;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!IsLoaded() || left > 0x10FFFF || right > 0x10FFFF) return 0.0f;
    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(fontInfoStorage.data());
    return static_cast<float>(stbtt_GetCodepointKernAdvance(info, static_cast<int>(left), static_cast<int>(right))) *
           scale;
}

void Font::DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t minimum = 0;
        const int length = SequenceLength(lead, minimum);
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        char32_t value = length > 0 ? static_cast<char32_t>(lead & (0x7F >> length)) : 0;
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not characters.
        valid = valid && value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
        if (valid) {
            out.push_back(value);
            i += static_cast<std::size_t>(length);
        } else {
            out.push_back(REPLACEMENT);
            ++i;
        }
    }
}

}  // namespace engine::ui
