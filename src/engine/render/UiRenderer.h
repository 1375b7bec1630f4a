#pragma once
// Draws the UI over the world: refreshes the UI system, takes its draw list and draws it into
// the bound framebuffer, blended, without depth (scissored where clipped). On a software
// rasteriser the UI's cost is its fragments, so each quad goes to the cheapest program that
// paints it the same: a flat fill where its atlas texels are all opaque white (a sprite whose
// middle is white is drawn as a flat middle and a textured rim), a sprite, or text. Quads that
// would paint nothing are left out, and so is what a later opaque rectangle (a flat fill, or a
// texture with no see-through texel) hides: quads wholly under one, and the parts of a large flat
// rectangle that later ones cover; an opaque flat one over the whole frame is a clear of its
// colour. Large opaque quads are drawn without blending. UiBatcher orders the rest into a few
// draw calls without changing the picture. A frame whose UI paints every pixel opaquely (a
// full-screen page) needs no world under it: RenderFrame leaves it out.
// It holds the sprite atlas (each sprite sent when first drawn) and the font's distance-field
// atlas (its rows with glyphs sent again whenever its Version() changes), each made when first
// drawn from, and a texture per UiTextures entry; render targets among them are drawn first, by
// the world's renderer, into framebuffers of their own. With no UI on screen it touches nothing.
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

namespace engine {
class Camera;
}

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

    // Refreshes the UI and makes this frame's draw list for a picture of width x height pixels
    // (engine::Screen's size, which the UI lays itself out in). True when the list paints every
    // pixel opaquely, so that nothing drawn under it would show.
    bool Prepare(int width, int height);
    bool CoversScreen() const { return covers; }  // what the last Prepare found
    // Over the bound framebuffer: the list Prepare made this frame for that size, or a fresh one.
    // world draws the render targets; without it they stay as they were.
    void Render(int width, int height, Renderer3D* world);
    // A whole frame into the bound framebuffer: the world as the camera sees it (a black picture
    // without a camera), then the UI. Under a UI that covers the screen the world is not drawn,
    // only cleared.
    void RenderFrame(Renderer3D& world, const Camera* camera, int width, int height);
    // What stands for the world under a UI that covers it: the bound framebuffer's colour
    // cleared to opaque black.
    static void ClearFrame(int width, int height);

    int DrawCallCount() const { return drawCalls; }  // the UI's, in the last Render
    const ui::UiDrawList& DrawList() const { return list; }

private:
    struct GpuTexture {
        std::uint32_t id = 0;
        GLuint texture = 0, framebuffer = 0, depth = 0;
        int width = 0, height = 0;
        std::uint32_t version = 0;
        bool drawn = false;   // a render target's picture was drawn this frame
        bool opaque = false;  // no texel lets what is under it show (a render target drawn into)
    };

    void SyncFont();
    void SyncSprites();
    void SyncTextures();
    GpuTexture* TextureFor(std::uint32_t id);
    void DrawRenderTarget(GpuTexture& gpu, Renderer3D& world);
    // The programs, then the same two for opaque quads, drawn without blending.
    enum Pipeline : std::uint32_t {
        FLAT,
        SPRITE,
        TEXT,
        PROGRAMS,
        OPAQUE_FLAT = PROGRAMS,
        OPAQUE_SPRITE,
        PIPELINES,
        SKIP = PIPELINES
    };
    static std::uint32_t ProgramOf(std::uint32_t pipeline) {
        return pipeline == OPAQUE_FLAT ? FLAT : pipeline == OPAQUE_SPRITE ? SPRITE : pipeline;
    }
    static bool Blended(std::uint32_t pipeline) { return pipeline < PROGRAMS; }
    struct Program {
        ShaderProgram shader;
        GLint screen = -1;
    };

    bool BuildPrograms(std::string& error);
    void Batch(int width, int height);
    void TakeBackdrop(int width, int height);
    bool OpaqueQuad(std::uint32_t pipeline, const ui::UiDrawCommand& command, const std::uint32_t* six) const;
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
    std::array<Program, PROGRAMS> programs;
    UiBatcher batcher;
    std::vector<std::uint32_t> stateCommands;  // a batch key's state: the first command that has it
    // Atlas regions (texel rectangles, packed) already looked at: FLAT, SPRITE or SKIP.
    mutable std::unordered_map<std::uint64_t, Region> regions;
    // A frame's quads before batching: what a later opaque one covers is left out, and flat
    // rectangles of one colour can lose the part of them that is covered.
    struct Pending {
        ui::UiRect bounds;
        std::uint32_t key = 0;
        std::array<std::uint32_t, 6> six{};
        bool plainRect = false;  // flat, unclipped, axis-aligned, one colour
        bool opaque = false;     // paints every pixel of bounds with nothing of what is under it
    };
    std::vector<Pending> pending, trimmed;
    // The colour of the last opaque flat rectangle over the whole frame, which hides all drawn
    // before it: the frame is cleared to it instead (alpha < 0: none this frame).
    glm::vec4 backdrop{-1.0f};
    std::vector<std::size_t> occluders;  // large opaque quads, in painting order
    std::vector<ui::UiRect> pieces, nextPieces;
    void Queue(const ui::UiRect& bounds, std::uint32_t key, const std::uint32_t* six, bool plainRect,
               bool opaque = false);
    void TrimHidden(int width, int height);
    Pending RectPiece(const Pending& whole, const ui::UiRect& rect);
    bool PlainRect(const std::uint32_t* six) const;
    std::vector<ui::UiVertex> vertices;  // the list's, then the pieces sprites were split into
    // In the last Draw: the bound program, texture and scissor, so that a batch sets only what changed.
    int boundPipeline = -1;
    GLuint boundTexture = 0;
    int boundScissor = -1;
    int boundBlend = -1;
    // Prepare's list, kept for Render in the same frame at the same size.
    bool prepared = false, covers = false;
    int preparedWidth = 0, preparedHeight = 0;
    std::uint64_t preparedFrame = 0;
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    std::size_t vertexCapacity = 0, indexCapacity = 0;
    GLuint atlasTexture = 0, fontTexture = 0, fallbackTexture = 0;  // the sprites', the font's field
    std::vector<bool> spritesSent;                                  // the atlas's sprites in the texture, by index
    std::uint32_t fontVersion = 0;
    ui::UiDrawList list;
    std::vector<GpuTexture> textures;
};

}  // namespace engine::render
