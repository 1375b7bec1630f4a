#include "engine/render/UiRenderer.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/StartupTrace.h"
#include "engine/Time.h"
#include "engine/render/Renderer3D.h"
#include "engine/render/ShaderSources.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine::render {

namespace {

void SetSampling(bool clamp, bool linear, bool mipmaps) {
    const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    const GLint magnify = linear ? GL_LINEAR : GL_NEAREST;
    const GLint minify = mipmaps ? GL_LINEAR_MIPMAP_NEAREST : magnify;
    // OpenGL's default minifying filter reads mipmaps, and a texture with only level 0 would then
    // be incomplete, so the filter has to be set for each texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

bool AllOpaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return !rgba.empty();
}

float Area(const ui::UiRect& r) {
    return std::max(0.0f, r.width()) * std::max(0.0f, r.height());
}

bool Inside(const ui::UiRect& inner, const ui::UiRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

GLuint MakeTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return texture;
}

// The pointer is only looked up among the living cameras and never followed, so it may belong to a
// camera that has since been destroyed. Null gives false.
bool CameraAlive(const Camera* camera) {
    const auto& all = Camera::All();
    return camera && std::find(all.begin(), all.end(), camera) != all.end();
}

// Grows a buffer's store when needed and gives it fresh storage each frame, so that the driver
// need not wait for the last frame's draws.
void Stream(GLenum target, std::size_t bytes, std::size_t& capacity, const void* data) {
    // With a capacity of 1000, a need of 1200 gives 2000 and a need of 5000 gives 5000; doubling
    // keeps the size from changing each time the UI grows a little.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}
}  // namespace

bool UiRenderer::Initialise(std::string& error) {
    if (initialised) return true;
    if (!BuildPrograms(error)) {
        error = "the UI's shaders do not build: " + error;
        for (Program& p : programs) p.shader.Destroy();
        return false;
    }

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto attribute = [stride](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    static_assert(sizeof(UiVertex) == 16 * sizeof(float), "UI vertices are packed");
    attribute(0, 2, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, color));
    attribute(3, 4, offsetof(UiVertex, outlineColor));
    attribute(4, 4, offsetof(UiVertex, params));
    glBindVertexArray(0);

    // The sprite atlas and the font's field are made when first drawn from (see SyncSprites and
    // SyncFont): a frame of flat fills and text never makes the sprites' texture.
    StartupTrace::Mark("UI programs built");
    spritesSent.assign(ui::UiSprites::Count(), false);
    fontVersion = 0;
    fallbackTexture = MakeTexture();
    const std::array<std::uint8_t, 4> white = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    SetSampling(true, false, false);
    glBindTexture(GL_TEXTURE_2D, 0);
    initialised = true;
    return true;
}

void UiRenderer::Shutdown() {
    if (!initialised) return;
    for (GpuTexture& gpu : textures) Release(gpu);
    textures.clear();
    for (GLuint* texture : {&atlasTexture, &fontTexture, &fallbackTexture}) {
        if (*texture) glDeleteTextures(1, texture);
        *texture = 0;
    }
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (vao) glDeleteVertexArrays(1, &vao);
    vao = vertexBuffer = indexBuffer = 0;
    vertexCapacity = indexCapacity = 0;
    for (Program& p : programs) p.shader.Destroy();
    regions.clear();
    initialised = false;
}

bool UiRenderer::BuildPrograms(std::string& error) {
    const std::array<std::string_view, PROGRAMS> fragments = {shaders::UI_FLAT_FRAGMENT, shaders::UI_SPRITE_FRAGMENT,
                                                              shaders::UI_TEXT_FRAGMENT};
    for (std::uint32_t i = 0; i < PROGRAMS; ++i) {
        Program& p = programs[i];
        if (!p.shader.Build(shaders::UI_VERTEX, fragments[i], error)) return false;
        p.shader.Use();
        glUniform1i(p.shader.Uniform("uAtlas"), 0);
        p.screen = p.shader.Uniform("uScreen");
    }
    glUseProgram(0);
    return true;
}

void UiRenderer::Release(GpuTexture& gpu) {
    if (gpu.texture) glDeleteTextures(1, &gpu.texture);
    if (gpu.framebuffer) glDeleteFramebuffers(1, &gpu.framebuffer);
    if (gpu.depth) glDeleteRenderbuffers(1, &gpu.depth);
    // The reset also clears the id, the mark by which SyncTextures drops the entry.
    gpu = GpuTexture{};
}

// Only a sprite batch samples the atlas (flat fills stand where its texels are white): the
// sprites wanted so far go up once one is drawn.
void UiRenderer::SyncSprites() {
    bool sampled = false;
    for (const UiBatch& batch : batcher.Batches())
        sampled = sampled || (ProgramOf(batch.key % PIPELINES) == SPRITE &&
                              list.Commands()[stateCommands[batch.key / PIPELINES]].texture == 0);
    if (!sampled) return;
    if (!atlasTexture) {
        // No mipmaps: the icons are drawn near their painted size.
        atlasTexture = MakeTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ui::UiSprites::ATLAS_WIDTH, ui::UiSprites::ATLAS_HEIGHT, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        SetSampling(true, true, false);
    }
    bool bound = false;
    for (std::size_t i = 0; i < spritesSent.size(); ++i) {
        if (spritesSent[i] || !ui::UiSprites::IsWanted(i)) continue;
        const ui::UiSprites::Cell cell = ui::UiSprites::Paint(i);
        if (!bound) {
            glBindTexture(GL_TEXTURE_2D, atlasTexture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, ui::UiSprites::ATLAS_WIDTH);
            bound = true;
        }
        if (cell.rgba)
            glTexSubImage2D(GL_TEXTURE_2D, 0, cell.x, cell.y, cell.width, cell.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            cell.rgba);
        spritesSent[i] = true;
    }
    if (bound) glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void UiRenderer::SyncFont() {
    const ui::Font& font = ui::Font::Default();
    if (!font.IsLoaded() || font.Version() == fontVersion) return;
    if (!fontTexture) {
        // One channel, as the font keeps it; no mipmaps: a field must not be averaged.
        fontTexture = MakeTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ui::Font::ATLAS_WIDTH, ui::Font::ATLAS_HEIGHT, 0, GL_RED,
                     GL_UNSIGNED_BYTE, nullptr);
        SetSampling(true, true, false);
    }
    // Only the rows that hold glyphs: the rest of the field is empty, and none of its texels is
    // ever sampled (rows left over from an earlier packing are never pointed at again).
    const auto rows = static_cast<GLsizei>(font.RowsUsed());
    if (rows > 0) {
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, ui::Font::ATLAS_WIDTH, rows, GL_RED, GL_UNSIGNED_BYTE,
                        font.AtlasPixels().data());
    }
    fontVersion = font.Version();
}

// Textures whose entry was released are dropped; pictures are sent again when their version moved.
void UiRenderer::SyncTextures() {
    const auto& entries = ui::UiTextures::All();
    for (GpuTexture& gpu : textures) {
        const ui::UiTextures::Entry* entry = ui::UiTextures::Find(gpu.id);
        if (!entry || entry->width != gpu.width || entry->height != gpu.height) Release(gpu);
    }
    std::erase_if(textures, [](const GpuTexture& gpu) { return gpu.id == 0; });
    for (const ui::UiTextures::Entry& entry : entries) {
        GpuTexture* gpu = TextureFor(entry.id);
        if (!gpu) {
            textures.push_back({});
            gpu = &textures.back();
            gpu->id = entry.id;
            gpu->width = entry.width;
            gpu->height = entry.height;
            gpu->texture = MakeTexture();
            const bool target = entry.pixels.empty();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         target ? nullptr : entry.pixels.data());
            SetSampling(entry.clamp, entry.linear, false);
            gpu->version = entry.version;
            // A render target is opaque once the world has drawn into it (DrawRenderTarget).
            gpu->opaque = !target && AllOpaque(entry.pixels);
        } else if (!entry.pixels.empty() && gpu->version != entry.version) {
            glBindTexture(GL_TEXTURE_2D, gpu->texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, entry.width, entry.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            entry.pixels.data());
            gpu->version = entry.version;
            gpu->opaque = AllOpaque(entry.pixels);
        }
        gpu->drawn = false;
    }
}

UiRenderer::GpuTexture* UiRenderer::TextureFor(std::uint32_t id) {
    for (GpuTexture& gpu : textures)
        if (gpu.id == id) return &gpu;
    return nullptr;
}

void UiRenderer::DrawRenderTarget(GpuTexture& gpu, Renderer3D& world) {
    const ui::UiTextures::Entry* entry = ui::UiTextures::Find(gpu.id);
    if (!entry || !world.IsInitialised()) return;
    // A still picture keeps what it drew, its camera gone or not.
    if (entry->renderOnce && entry->rendered && gpu.framebuffer) return;
    if (!CameraAlive(entry->camera)) return;
    if (!gpu.framebuffer) {
        glGenFramebuffers(1, &gpu.framebuffer);
        glGenRenderbuffers(1, &gpu.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
        // A preview is a few objects close by: 16 bits of depth are plenty and cost half.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, gpu.width, gpu.height);
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        world.Render(*entry->camera, gpu.width, gpu.height);
        ui::UiTextures::MarkRendered(gpu.id);
        gpu.opaque = true;  // the world clears to an opaque sky and keeps that alpha
    } else {
        Log::Error("[Renderer]: The UI render target {0} of {1} x {2} is incomplete.", gpu.id, gpu.width, gpu.height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    gpu.drawn = true;
}

// The rectangle a sampler reaches for uv in [uvMin, uvMax] with bilinear filtering, then what
// is there. The font's half of the shared texture starts at the sprite atlas's right edge and
// is never looked at.
UiRenderer::Region UiRenderer::AtlasRegion(glm::vec2 uvMin, glm::vec2 uvMax) const {
    constexpr int W = ui::UiSprites::ATLAS_WIDTH, H = ui::UiSprites::ATLAS_HEIGHT;
    // Texel centres lie at half positions, hence the 0.5. A quad over texels 64 to 127 has its
    // edges at 64 and 128: floor(63.5) = 63 and floor(127.5) + 1 = 128, so one neighbour on either
    // side is counted in.
    const int x0 = std::max(0, static_cast<int>(std::floor(uvMin.x * W - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(uvMin.y * H - 0.5f)));
    const int x1 = static_cast<int>(std::floor(uvMax.x * W - 0.5f)) + 1;
    const int y1 = std::min(H - 1, static_cast<int>(std::floor(uvMax.y * H - 0.5f)) + 1);
    // x1 is not held to W - 1 as y1 is to H - 1: a quad that reaches past the right edge samples
    // the font's half as well, so it gets the default Region instead of an answer about sprites
    // alone.
    if (x1 >= W || x0 > x1 || y0 > y1) return {};
    // Four texel numbers of 16 bits each, so quads that reach the same texels share an entry even
    // if their uv differ slightly. Entries are not checked against the pixels, so they hold only
    // while the sprite atlas stays unchanged.
    const std::uint64_t key = static_cast<std::uint64_t>(x0) | static_cast<std::uint64_t>(y0) << 16 |
                              static_cast<std::uint64_t>(x1) << 32 | static_cast<std::uint64_t>(y1) << 48;
    if (const auto found = regions.find(key); found != regions.end()) return found->second;
    constexpr std::size_t MOST_REGIONS = 4096;  // a page that keeps making new ones cannot grow it
    if (regions.size() >= MOST_REGIONS) regions.clear();
    const Region region = WhiteInside(x0, y0, x1, y1);
    regions.emplace(key, region);
    return region;
}

// Counts of texels that are not opaque white, and of those with any alpha, over the rectangle;
// then, for a picture, the rectangle is pared from the side with the most non-white texels until
// what is left is all white.
UiRenderer::Region UiRenderer::WhiteInside(int x0, int y0, int x1, int y1) {
    constexpr int W = ui::UiSprites::ATLAS_WIDTH;
    const std::uint8_t* pixels = ui::UiSprites::PixelsOver(x0, y0, x1, y1);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<int> sum(static_cast<std::size_t>((w + 1) * (h + 1)), 0);  // non-white, summed
    auto at = [&](int x, int y) -> int& { return sum[static_cast<std::size_t>(y * (w + 1) + x)]; };
    bool visible = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* t =
                &pixels[(static_cast<std::size_t>(y0 + y) * W + static_cast<std::size_t>(x0 + x)) * 4];
            const bool white = t[0] == 255 && t[1] == 255 && t[2] == 255 && t[3] == 255;
            visible = visible || t[3] != 0;
            at(x + 1, y + 1) = (white ? 0 : 1) + at(x, y + 1) + at(x + 1, y) - at(x, y);
        }
    Region region;
    if (!visible) return region.pipeline = SKIP, region;
    auto dirty = [&](int a, int b, int c, int d) {
        return a > c || b > d ? 0 : at(c + 1, d + 1) - at(a, d + 1) - at(c + 1, b) + at(a, b);
    };
    if (dirty(0, 0, w - 1, h - 1) == 0) return region.pipeline = FLAT, region;
    int a = 0, b = 0, c = w - 1, d = h - 1;
    while (a <= c && b <= d && dirty(a, b, c, d) > 0) {
        const int left = dirty(a, b, a, d), right = dirty(c, b, c, d), bottom = dirty(a, b, c, b),
                  top = dirty(a, d, c, d);
        const int most = std::max({left, right, bottom, top});
        if (most == left)
            ++a;
        else if (most == right)
            --c;
        else if (most == bottom)
            ++b;
        else
            --d;
    }
    constexpr int LEAST = 4;  // texels a side: smaller white parts are not worth the extra quads
    if (c - a + 1 >= LEAST && d - b + 1 >= LEAST) region = {SPRITE, x0 + a, y0 + b, x0 + c, y0 + d};
    return region;
}

std::uint32_t UiRenderer::PipelineOf(const ui::UiDrawCommand& command, const std::uint32_t* six, Region& region) const {
    glm::vec2 uvMin(1e30f), uvMax(-1e30f);
    float alpha = 0.0f;
    for (int i = 0; i < 6; ++i) {
        const UiVertex& v = vertices[six[i]];
        uvMin = glm::min(uvMin, v.uv);
        uvMax = glm::max(uvMax, v.uv);
        // The outline counts as well: a quad with a clear fill may still show its outline.
        alpha = std::max({alpha, v.color.a, v.outlineColor.a});
    }
    region = {};
    if (alpha <= 0.0f) return SKIP;  // blends to what was there
    // The first vertex speaks for the whole quad. Around 1 means text, and this is tested first,
    // so text stays text even when the command has a texture of its own. From 1.5 up the quad is a
    // sprite without a look at the atlas.
    const float mode = vertices[six[0]].params.x;
    if (mode > 0.5f && mode < 1.5f) return TEXT;
    if (command.texture != 0 || mode >= 1.5f) return SPRITE;
    region = AtlasRegion(uvMin, uvMax);
    return region.pipeline;
}

// A sprite quad as UiDrawList::AddRect makes it (axis-aligned, uv along the axes, one colour)
// whose texels hold an opaque white rectangle is drawn as that rectangle, flat, and the strips
// around it: the same pixels for less work, since white times the colour is the colour.
bool UiRenderer::SplitSprite(std::uint32_t key, const std::uint32_t* six, const Region& region,
                             const ui::UiDrawCommand& command) {
    if (region.x0 > region.x1 || !PlainRect(six)) return false;
    const UiVertex corner = vertices[six[0]];  // the pieces grow the vertices
    const glm::vec2 p0 = corner.position, p1 = vertices[six[2]].position, uv0 = corner.uv, uv1 = vertices[six[2]].uv;
    if (uv0.x == uv1.x || uv0.y == uv1.y) return false;
    // Pixels whose uv falls within half a texel inside the white texels see only white.
    constexpr float W = ui::UiSprites::ATLAS_WIDTH, H = ui::UiSprites::ATLAS_HEIGHT;
    const glm::vec2 white0{(static_cast<float>(region.x0) + 0.5f) / W, (static_cast<float>(region.y0) + 0.5f) / H};
    const glm::vec2 white1{(static_cast<float>(region.x1) + 0.5f) / W, (static_cast<float>(region.y1) + 0.5f) / H};
    // Pixels per unit of uv, negative on an axis where the picture is mirrored. a and b then
    // change sides, which the min and max below put right.
    const glm::vec2 scale = (p1 - p0) / (uv1 - uv0);
    const glm::vec2 a = p0 + (white0 - uv0) * scale, b = p0 + (white1 - uv0) * scale;
    const glm::vec2 i0 = glm::max(glm::min(a, b), p0), i1 = glm::min(glm::max(a, b), p1);
    // Four more quads pay off only when the flat part is most of the sprite.
    const float whole = (p1.x - p0.x) * (p1.y - p0.y), flat = (i1.x - i0.x) * (i1.y - i0.y);
    // Take a 64 x 64 sprite at one pixel a texel. If texels 6 to 57 are white both ways, the flat
    // part runs from 6.5 to 57.5, and 51 x 51 = 2601 is more than half of 4096, so it is split.
    // Texels 10 to 50 give 40 x 40 = 1600, and it stays whole. Nothing has been queued yet when
    // this returns false.
    if (i1.x <= i0.x || i1.y <= i0.y || flat < 256.0f || flat < 0.5f * whole) return false;
    auto uvAt = [&](glm::vec2 p) { return uv0 + (p - p0) / scale; };
    // The remainder is the pipeline, so taking it off leaves the command state, and the pieces can
    // batch with other quads of that state.
    const std::uint32_t sprite = key - key % PIPELINES + SPRITE;
    // Two strips take the full width and two fill the height between them, so no pixel is blended
    // twice. Neighbours use the same coordinates for a shared edge, which leaves no gap.
    AddPiece(sprite, corner, p0, {p1.x, i0.y}, uv0, {uv1.x, uvAt(i0).y}, command);
    AddPiece(sprite, corner, {p0.x, i1.y}, p1, {uv0.x, uvAt(i1).y}, uv1, command);
    AddPiece(sprite, corner, {p0.x, i0.y}, {i0.x, i1.y}, {uv0.x, uvAt(i0).y}, uvAt({i0.x, i1.y}), command);
    AddPiece(sprite, corner, {i1.x, i0.y}, {p1.x, i1.y}, uvAt({i1.x, i0.y}), {uv1.x, uvAt(i1).y}, command);
    AddPiece(key - key % PIPELINES + FLAT, corner, i0, i1, uvAt(i0), uvAt(i1), command);
    return true;
}

void UiRenderer::AddPiece(std::uint32_t key, const UiVertex& corner, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0,
                          glm::vec2 uv1, const ui::UiDrawCommand& command) {
    if (p0.x >= p1.x || p0.y >= p1.y) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const auto& [p, uv] : {std::pair{p0, uv0}, std::pair{glm::vec2(p1.x, p0.y), glm::vec2(uv1.x, uv0.y)},
                                std::pair{p1, uv1}, std::pair{glm::vec2(p0.x, p1.y), glm::vec2(uv0.x, uv1.y)}}) {
        UiVertex v = corner;
        v.position = p;
        v.uv = uv;
        vertices.push_back(v);
    }
    const std::uint32_t six[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    ui::UiRect bounds{p0, p1};
    if (command.clipped) bounds = bounds.Intersect(command.clip);
    const bool flat = key % PIPELINES == FLAT;
    Queue(bounds, key, six, flat && !command.clipped, flat && corner.color.a >= 1.0f);
}

void UiRenderer::Queue(const ui::UiRect& bounds, std::uint32_t key, const std::uint32_t* six, bool plainRect,
                       bool opaque) {
    Pending quad;
    quad.bounds = bounds;
    quad.key = key;
    std::copy(six, six + 6, quad.six.begin());
    quad.plainRect = plainRect;
    quad.opaque = opaque;
    pending.push_back(quad);
}

UiRenderer::Pending UiRenderer::RectPiece(const Pending& whole, const ui::UiRect& rect) {
    Pending piece = whole;
    piece.bounds = rect;
    // A copy, because push_back may move the vertices. Only flat rectangles come here, and their
    // texels are all white, so the first corner's uv can serve all four.
    const UiVertex corner = vertices[whole.six[0]];
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec2 p :
         {rect.min, glm::vec2(rect.max.x, rect.min.y), rect.max, glm::vec2(rect.min.x, rect.max.y)}) {
        UiVertex v = corner;
        v.position = p;
        vertices.push_back(v);
    }
    piece.six = {base, base + 1, base + 2, base, base + 2, base + 3};
    return piece;
}

// Under an opaque quad nothing drawn before it shows. A quad wholly under a later large opaque
// one is left out (the game's pages under a full-screen one); a large flat rectangle (a dimmer,
// a page's background) gives up, piece by piece, what later large opaque ones cover and keeps
// the rest: far fewer blended pixels, the same picture.
void UiRenderer::TrimHidden(int width, int height) {
    constexpr float LARGE = 4096.0f;         // pixels: smaller covers are not worth the looking, nor four quads
    constexpr std::size_t MOST_PIECES = 16;  // a rectangle cut finer than this is drawn as it is
    const ui::UiRect screen{{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}};
    occluders.clear();
    covers = false;
    for (std::size_t q = 0; q < pending.size(); ++q)
        if (pending[q].opaque && Area(pending[q].bounds) >= LARGE) {
            occluders.push_back(q);
            covers = covers || Inside(screen, pending[q].bounds);
        }
    trimmed.clear();
    std::size_t firstLater = 0;  // the first occluder painted after the quad
    for (std::size_t q = 0; q < pending.size(); ++q) {
        while (firstLater < occluders.size() && occluders[firstLater] <= q) ++firstLater;
        const Pending quad = pending[q];
        bool hidden = false;
        for (std::size_t k = firstLater; k < occluders.size() && !hidden; ++k)
            hidden = Inside(quad.bounds, pending[occluders[k]].bounds);
        if (hidden) continue;
        if (!quad.plainRect || Area(quad.bounds) < LARGE) {
            trimmed.push_back(quad);
            continue;
        }
        pieces.assign(1, quad.bounds);
        bool cut = false;
        for (std::size_t k = firstLater; k < occluders.size() && !pieces.empty(); ++k) {
            const ui::UiRect& over = pending[occluders[k]].bounds;
            nextPieces.clear();
            for (const ui::UiRect& r : pieces) {
                const ui::UiRect hole = r.Intersect(over);
                if (Area(hole) < LARGE || pieces.size() + nextPieces.size() + 3 > MOST_PIECES) {
                    nextPieces.push_back(r);
                    continue;
                }
                cut = true;
                for (const ui::UiRect& piece :
                     {ui::UiRect{r.min, {r.max.x, hole.min.y}}, ui::UiRect{{r.min.x, hole.max.y}, r.max},
                      ui::UiRect{{r.min.x, hole.min.y}, {hole.min.x, hole.max.y}},
                      ui::UiRect{{hole.max.x, hole.min.y}, {r.max.x, hole.max.y}}})
                    if (piece.min.x < piece.max.x && piece.min.y < piece.max.y) nextPieces.push_back(piece);
            }
            pieces.swap(nextPieces);
        }
        if (!cut) {
            trimmed.push_back(quad);
            continue;
        }
        for (const ui::UiRect& piece : pieces) trimmed.push_back(RectPiece(quad, piece));
    }
}

// AddRect's shape: axis-aligned, uv along the axes, one colour.
bool UiRenderer::PlainRect(const std::uint32_t* six) const {
    // The indices must run 0, 1, 2, 0, 2, 3 round the corners, which makes six[5] the fourth
    // corner.
    if (six[0] != six[3] || six[2] != six[4]) return false;
    const UiVertex &bl = vertices[six[0]], &br = vertices[six[1]], &tr = vertices[six[2]], &tl = vertices[six[5]];
    // The numbers are compared exactly; a near miss only means that the quad is drawn whole.
    const bool aligned = bl.position.y == br.position.y && br.position.x == tr.position.x &&
                         tr.position.y == tl.position.y && tl.position.x == bl.position.x && bl.uv.y == br.uv.y &&
                         br.uv.x == tr.uv.x && tr.uv.y == tl.uv.y && tl.uv.x == bl.uv.x;
    return aligned && bl.color == br.color && bl.color == tr.color && bl.color == tl.color &&
           bl.position.x < tr.position.x && bl.position.y < tr.position.y;
}

// Commands of equal texture and clip share batches.
std::uint32_t UiRenderer::StateOf(std::size_t command) const {
    const auto& commands = list.Commands();
    const ui::UiDrawCommand& c = commands[command];
    for (std::uint32_t s = 0; s < stateCommands.size(); ++s) {
        const ui::UiDrawCommand& other = commands[stateCommands[s]];
        if (other.texture == c.texture && other.clipped == c.clipped && other.clip == c.clip) return s;
    }
    // One past the last state means a new one, which Batch then adds under that number.
    return static_cast<std::uint32_t>(stateCommands.size());
}

// A clear costs a software rasteriser far less than a blended quad over every pixel, and a frame
// that is only a backdrop and text (the boot's first) then needs no flat program at all.
void UiRenderer::TakeBackdrop(int width, int height) {
    backdrop = glm::vec4(-1.0f);
    for (std::size_t q = trimmed.size(); q-- > 0;) {
        const Pending& quad = trimmed[q];
        const glm::vec4 colour = vertices[quad.six[0]].color;
        if (!quad.plainRect || colour.a < 1.0f || quad.bounds.min.x > 0.0f || quad.bounds.min.y > 0.0f ||
            quad.bounds.max.x < static_cast<float>(width) || quad.bounds.max.y < static_cast<float>(height))
            continue;
        backdrop = colour;
        trimmed.erase(trimmed.begin(), trimmed.begin() + static_cast<std::ptrdiff_t>(q) + 1);
        return;
    }
}

// Paints every pixel of its rectangle with nothing of what is under it showing: a flat fill of
// one opaque colour, or a texture with no see-through texel under an opaque colour.
bool UiRenderer::OpaqueQuad(std::uint32_t pipeline, const ui::UiDrawCommand& command, const std::uint32_t* six) const {
    if (pipeline != FLAT && pipeline != SPRITE) return false;
    if (!PlainRect(six) || vertices[six[0]].color.a < 1.0f) return false;
    if (pipeline == FLAT) return true;
    if (command.texture == 0) return false;  // the atlas's sprites have soft edges
    const auto found = std::find_if(textures.begin(), textures.end(),
                                    [&command](const GpuTexture& gpu) { return gpu.id == command.texture; });
    return found != textures.end() && found->opaque;
}

void UiRenderer::Batch(int width, int height) {
    batcher.Clear();
    pending.clear();
    stateCommands.clear();
    vertices.assign(list.Vertices().begin(), list.Vertices().end());
    const auto& indices = list.Indices();
    const auto& commands = list.Commands();
    for (std::size_t c = 0; c < commands.size(); ++c) {
        const ui::UiDrawCommand& command = commands[c];
        if (command.indexCount == 0) continue;
        const std::uint32_t state = StateOf(c);
        if (state == stateCommands.size()) stateCommands.push_back(static_cast<std::uint32_t>(c));
        const std::uint32_t end = std::min<std::uint32_t>(command.firstIndex + command.indexCount,
                                                          static_cast<std::uint32_t>(indices.size()));
        for (std::uint32_t i = command.firstIndex; i + 6 <= end; i += 6) {
            Region region;
            const std::uint32_t pipeline = PipelineOf(command, &indices[i], region);
            if (pipeline == SKIP) continue;
            const std::uint32_t key = state * PIPELINES + pipeline;
            if (pipeline == SPRITE && SplitSprite(key, &indices[i], region, command)) continue;
            ui::UiRect bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
            for (std::uint32_t k = i; k < i + 6; ++k) {
                bounds.min = glm::min(bounds.min, vertices[indices[k]].position);
                bounds.max = glm::max(bounds.max, vertices[indices[k]].position);
            }
            if (command.clipped) bounds = bounds.Intersect(command.clip);
            Queue(bounds, key, &indices[i], pipeline == FLAT && !command.clipped && PlainRect(&indices[i]),
                  OpaqueQuad(pipeline, command, &indices[i]));
        }
    }
    TrimHidden(width, height);
    TakeBackdrop(width, height);
    // What paints over everything under it is drawn without blending: the same pixels, and a
    // software rasteriser need not read what was there. Small ones stay with the blended quads:
    // a draw call of their own would cost more than it saves.
    constexpr float OPAQUE_FROM = 20000.0f;  // pixels
    for (Pending& quad : trimmed)
        if (quad.opaque && Area(quad.bounds) >= OPAQUE_FROM) {
            const std::uint32_t pipeline = quad.key % PIPELINES;
            quad.key += (pipeline == FLAT ? OPAQUE_FLAT : OPAQUE_SPRITE) - pipeline;
        }
    for (const Pending& quad : trimmed) batcher.Add(quad.bounds, quad.key, quad.six.data());
    batcher.Build();
}

void UiRenderer::Upload() {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    Stream(GL_ARRAY_BUFFER, vertices.size() * sizeof(UiVertex), vertexCapacity, vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    Stream(GL_ELEMENT_ARRAY_BUFFER, batcher.Indices().size() * sizeof(std::uint32_t), indexCapacity,
           batcher.Indices().data());
}

bool UiRenderer::Prepare(int width, int height) {
    prepared = covers = false;
    backdrop = glm::vec4(-1.0f);
    if (!initialised || width <= 0 || height <= 0) return false;
    ui::UiSystem::Refresh();
    ui::UiSystem::BuildDrawList(list);
    if (list.Empty()) {
        batcher.Clear();
    } else {
        SyncTextures();
        Batch(width, height);
    }
    prepared = true;
    preparedWidth = width;
    preparedHeight = height;
    preparedFrame = Time::frameCount();
    return covers;
}

void UiRenderer::Render(int width, int height, Renderer3D* world) {
    drawCalls = 0;
    if (!initialised || width <= 0 || height <= 0) return;
    if (!prepared || preparedWidth != width || preparedHeight != height || preparedFrame != Time::frameCount())
        Prepare(width, height);
    prepared = false;
    if (list.Empty() || (batcher.Batches().empty() && backdrop.a < 0.0f)) return;
    // Only the render targets still seen are drawn: one under an opaque page waits.
    if (world)
        for (const UiBatch& batch : batcher.Batches()) {
            const std::uint32_t id = list.Commands()[stateCommands[batch.key / PIPELINES]].texture;
            if (GpuTexture* gpu = TextureFor(id); gpu && !gpu->drawn) {
                const ui::UiTextures::Entry* entry = ui::UiTextures::Find(id);
                if (!entry || !entry->pixels.empty()) continue;
                // Asked once a frame: a target drawn at a lower rate keeps its last picture. One
                // this renderer never drew (another drew the entry before) has none to keep.
                const bool due = ui::UiTextures::RenderDue(id);
                if (due || !gpu->framebuffer) DrawRenderTarget(*gpu, *world);
                gpu->drawn = true;
            }
        }
    SyncFont();
    SyncSprites();
    Draw(width, height);
}

void UiRenderer::RenderFrame(Renderer3D& world, const Camera* camera, int width, int height) {
    const bool covered = Prepare(width, height);
    if (camera && !covered)
        world.Render(*camera, width, height);
    else
        ClearFrame(width, height);
    Render(width, height, &world);
}

void UiRenderer::ClearFrame(int width, int height) {
    // Colour alone: the UI tests no depth, and the world clears its own when it draws.
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void UiRenderer::Draw(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The destination keeps its alpha, so that a picture read back stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    Upload();
    glActiveTexture(GL_TEXTURE0);
    boundPipeline = -1;
    boundTexture = 0;
    boundScissor = -1;
    if (backdrop.a >= 0.0f) {
        // As the quad would: its colour over the frame (and no further: a clear ignores the
        // viewport), the destination's alpha kept.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, width, height);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glClearColor(backdrop.r, backdrop.g, backdrop.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        boundScissor = 0;
    }
    boundBlend = 1;
    for (const UiBatch& batch : batcher.Batches()) {
        const ui::UiDrawCommand& command = list.Commands()[stateCommands[batch.key / PIPELINES]];
        Bind(command, batch.key % PIPELINES, width, height);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        ++drawCalls;
    }
    if (boundScissor == 1) glDisable(GL_SCISSOR_TEST);
    if (boundBlend == 0) glEnable(GL_BLEND);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void UiRenderer::Bind(const ui::UiDrawCommand& command, std::uint32_t pipeline, int width, int height) {
    // Text reads the font's field, a sprite its command's texture or the atlas; a flat fill
    // reads nothing.
    const std::uint32_t program = ProgramOf(pipeline);
    GLuint texture = program == TEXT ? fontTexture : atlasTexture;
    if (program == SPRITE && command.texture) {
        const GpuTexture* gpu = TextureFor(command.texture);
        texture = gpu ? gpu->texture : fallbackTexture;
    }
    Program& p = programs[program];
    if (boundPipeline != static_cast<int>(program)) {
        p.shader.Use();
        glUniform2f(p.screen, static_cast<float>(width), static_cast<float>(height));
        boundPipeline = static_cast<int>(program);
    }
    if (const int blend = Blended(pipeline) ? 1 : 0; blend != boundBlend) {
        if (blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        boundBlend = blend;
    }
    if (program != FLAT && texture != boundTexture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
    }
    if (command.clipped) {
        if (boundScissor != 1) glEnable(GL_SCISSOR_TEST), boundScissor = 1;
        const int x0 = static_cast<int>(std::floor(command.clip.min.x));
        const int y0 = static_cast<int>(std::floor(command.clip.min.y));
        const int x1 = static_cast<int>(std::ceil(command.clip.max.x));
        const int y1 = static_cast<int>(std::ceil(command.clip.max.y));
        glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else if (boundScissor != 0) {
        glDisable(GL_SCISSOR_TEST), boundScissor = 0;
    }
}

}  // namespace engine::render
