#pragma once
// Draws the UI over the world: refreshes the UI system, takes its draw list and draws it into
// the bound framebuffer with one program, blended, without depth, one draw call per command
// (scissored when clipped). It holds one texture with the sprite atlas and the font's
// distance-field atlas side by side (the font's half sent again whenever its Version() changes)
// and a texture per UiTextures entry; render
// targets among them are drawn first, by the world's renderer, into framebuffers of their own.
// With no UI on screen it touches nothing.
//
// Needs a current GL context from Initialise until Shutdown (or destruction) on this thread.

#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

class Renderer3D;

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
    void SyncTextures();
    GpuTexture* TextureFor(std::uint32_t id);
    void DrawRenderTarget(GpuTexture& gpu, Renderer3D& world);
    void Upload();
    void Draw(int width, int height);
    static void Release(GpuTexture& gpu);

    bool initialised = false;
    int drawCalls = 0;
    ShaderProgram program;
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    std::size_t vertexCapacity = 0, indexCapacity = 0;
    static constexpr int ATLAS_WIDTH = 2048, ATLAS_HEIGHT = 1024;  // the sprites', then the font's
    GLuint atlasTexture = 0, fallbackTexture = 0;
    std::vector<std::uint8_t> fontPixels;  // the field in the alpha of white RGBA texels
    std::uint32_t fontVersion = 0;
    GLint screenUniform = -1, ownTextureUniform = -1;
    ui::UiDrawList list;
    std::vector<GpuTexture> textures;
};

}  // namespace engine::render
