#pragma once
// Draws the UI over the world: refreshes the UI system, takes its draw list and draws it into
// the bound framebuffer, blended, without depth (scissored where clipped). On a software
// rasteriser the UI's cost is its fragments, so each quad goes to the cheapest program that
// paints it the same: a flat fill where its atlas texels are all opaque white (a sprite whose
// middle is white is drawn as a flat middle and a textured rim), a sprite, or text. Quads that
// would paint nothing are left out, a large flat rectangle loses what a later opaque one hides,
// an opaque one over the whole frame is a clear of its colour (and what it hides is left out),
// and UiBatcher orders the rest into a few draw calls without changing the picture.
// It holds the sprite atlas (each sprite sent when first drawn) and the font's distance-field
// atlas (its rows with glyphs sent again whenever its Version() changes), each made when first
// drawn from, and a texture per UiTextures entry; render targets among them are drawn first, by the world's renderer,
// into framebuffers of their own. With no UI on screen it touches nothing.
//
// Needs a current GL context from Initialise until Shutdown (or destruction) on this thread.

#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UiBatcher.h"
#include "engine/ui/UiDrawList.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::render {

class Renderer3D;
using ui::UiVertex;

class UiRenderer {
public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer() { Shutdown(); }

    // False (with the reason) when the GL context cannot build the program.
    bool Initialise(std::string& error);
    void Shutdown();
    bool IsInitialised() const { return initialised; }

    // Over the bound framebuffer of width x height pixels (engine::Screen's size, which the UI
    // lays itself out in). world draws the render targets; without it they stay as they were.
    void Render(int width, int height, Renderer3D* world);

    int DrawCallCount() const { return drawCalls; }  // the UI's, in the last Render
    const ui::UiDrawList& DrawList() const { return list; }

private:
    struct GpuTexture {
        std::uint32_t id = 0;
        GLuint texture = 0, framebuffer = 0, depth = 0;
        int width = 0, height = 0;
        std::uint32_t version = 0;
        bool drawn = false;  // a render target's picture was drawn this frame
    };

    void SyncFont();
    void SyncSprites();
    void SyncTextures();
    GpuTexture* TextureFor(std::uint32_t id);
    void DrawRenderTarget(GpuTexture& gpu, Renderer3D& world);
    enum Pipeline : std::uint32_t { FLAT, SPRITE, TEXT, PIPELINES, SKIP = PIPELINES };
    struct Program {
        ShaderProgram shader;
        GLint screen = -1;
    };

    bool BuildPrograms(std::string& error);
    void Batch(int width, int height);
    void TakeBackdrop(int width, int height);
    std::uint32_t StateOf(std::size_t command) const;
    // What the atlas holds under a texel rectangle (inclusive): the pipeline that paints it and,
    // for a SPRITE, an opaque white rectangle inside it (x0 > x1 when there is none worth drawing flat).
    struct Region {
        std::uint32_t pipeline = SPRITE;
        int x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    };
    std::uint32_t PipelineOf(const ui::UiDrawCommand& command, const std::uint32_t* six, Region& region) const;
    Region AtlasRegion(glm::vec2 uvMin, glm::vec2 uvMax) const;
    static Region WhiteInside(int x0, int y0, int x1, int y1);
    bool SplitSprite(std::uint32_t key, const std::uint32_t* six, const Region& region,
                     const ui::UiDrawCommand& command);
    void AddPiece(std::uint32_t key, const UiVertex& corner, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
                  const ui::UiDrawCommand& command);
    void Upload();
    void Draw(int width, int height);
    void Bind(const ui::UiDrawCommand& command, std::uint32_t pipeline, int width, int height);
    static void Release(GpuTexture& gpu);

    bool initialised = false;
    int drawCalls = 0;
    std::array<Program, PIPELINES> programs;
    UiBatcher batcher;
    std::vector<std::uint32_t> stateCommands;  // a batch key's state: the first command that has it
    // Atlas regions (texel rectangles, packed) already looked at: FLAT, SPRITE or SKIP.
    mutable std::unordered_map<std::uint64_t, Region> regions;
    // A frame's quads before batching: flat rectangles of one colour can lose what a later
    // opaque one covers.
    struct Pending {
        ui::UiRect bounds;
        std::uint32_t key = 0;
        std::array<std::uint32_t, 6> six{};
        bool plainRect = false;  // flat, unclipped, axis-aligned, one colour
    };
    std::vector<Pending> pending, trimmed;
    // The colour of the last opaque flat rectangle over the whole frame, which hides all drawn
    // before it: the frame is cleared to it instead (alpha < 0: none this frame).
    glm::vec4 backdrop{-1.0f};
    void Queue(const ui::UiRect& bounds, std::uint32_t key, const std::uint32_t* six, bool plainRect);
    void TrimHidden();
    Pending RectPiece(const Pending& whole, const ui::UiRect& rect);
    bool PlainRect(const std::uint32_t* six) const;
    std::vector<ui::UiVertex> vertices;  // the list's, then the pieces sprites were split into
    // In the last Draw: the bound program, texture and scissor, so that a batch sets only what changed.
    int boundPipeline = -1;
    GLuint boundTexture = 0;
    int boundScissor = -1;
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    std::size_t vertexCapacity = 0, indexCapacity = 0;
    GLuint atlasTexture = 0, fontTexture = 0, fallbackTexture = 0;  // the sprites', the font's field
    std::vector<bool> spritesSent;                                  // the atlas's sprites in the texture, by index
    std::uint32_t fontVersion = 0;
    ui::UiDrawList list;
    std::vector<GpuTexture> textures;
};

}  // namespace engine::render
